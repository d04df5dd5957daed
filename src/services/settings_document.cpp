/*
 * Turns the text of a settings file into typed values, and writes changed values back into such
 * text. Reading goes from the whole to the parts: the JSON must parse to an object, then the
 * backend members must be text, and only then are the volumes and the video switch read. The first
 * two stages report through `problem`, which a caller must check before using the rest; the last
 * one repairs each member by itself. Writing parses the old text again, so members unknown here
 * are carried over.
 */
#include "services/settings_document.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/log.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// The member's value when it is of the expected kind; else the fallback, with a warning.
template <class T>
T Member(const Json& object, const char* key, T fallback, const std::filesystem::path& file) {
  const auto found = object.find(key);
  if (found == object.end()) {
    return fallback;
  }
  // A volume accepts any JSON number, so 1 serves as well as 1.0. A bool accepts only true or
  // false, so "videosEnabled": 1 falls back to the default.
  bool fits = found->is_number();
  if constexpr (std::is_same_v<T, bool>) {
    fits = found->is_boolean();
  }
  if (!fits) {
    engine::Log::Warning("Settings file " + file.string() + ": \"" + key +
                         "\" is not what it should be; using its default");
    return fallback;
  }
  return found->get<T>();
}

// A backend member's text; absent is empty. Another kind leaves `problem` saying so.
std::string BackendMember(const Json& object, const char* key, std::string& problem) {
  const auto found = object.find(key);
  if (found == object.end()) {
    return {};
  }
  if (!found->is_string()) {
    problem = std::string("\"") + key + "\" is not text";
    return {};
  }
  return found->get<std::string>();
}

}  // namespace

float ClampedVolume(float value, float fallback) {
  // NaN is tested first because clamp's comparisons are all false for it and would let it through.
  // Otherwise 1.4 becomes 1 and -0.2 becomes 0.
  return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

SettingsDocument SettingsDocument::Read(const std::string& text,
                                        const std::filesystem::path& file) {
  SettingsDocument document;
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object either;
  // the check below tells the two cases apart for the message.
  const Json parsed = Json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    document.problem = parsed.is_discarded() ? "it is not valid JSON" : "it holds no JSON object";
    return document;
  }
  BackendSettings& backend = document.backend;
  // The three reads share one problem text: a later wrong member replaces an earlier message, but
  // a good or absent one does not clear it.
  backend.backendUrl = BackendMember(parsed, kBackendUrl, document.problem);
  backend.titleId = BackendMember(parsed, kTitleId, document.problem);
  backend.backendCaFile = BackendMember(parsed, kBackendCaFile, document.problem);
  if (!document.problem.empty()) {
    return document;
  }
  GameSettings& values = document.values;
  // At this point the field still holds its default, which therefore serves as the fallback for
  // both a wrong kind and a NaN.
  values.musicVolume =
      ClampedVolume(Member(parsed, kMusicVolume, values.musicVolume, file), values.musicVolume);
  values.effectsVolume = ClampedVolume(Member(parsed, kEffectsVolume, values.effectsVolume, file),
                                       values.effectsVolume);
  values.videosEnabled = Member(parsed, kVideosEnabled, values.videosEnabled, file);
  return document;
}

std::string SettingsDocument::WithValues(const std::string& text, const GameSettings& values) {
  Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) {
    document = Json::object();
  }
  // The float is stored as a double, so 0.6f is written as 0.6000000238418579 and reads back as
  // the same float.
  document[kMusicVolume] = values.musicVolume;
  document[kEffectsVolume] = values.effectsVolume;
  document[kVideosEnabled] = values.videosEnabled;
  // The replace handler substitutes invalid UTF-8 in carried-over text; the default handler would
  // throw and the save would be lost.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace torchward
