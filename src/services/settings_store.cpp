#include "services/settings_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "engine/system_time.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kVideosEnabled = "videosEnabled";
constexpr const char* kBackendUrl = "backendUrl";
constexpr const char* kTitleId = "titleId";
constexpr const char* kBackendCaFile = "backendCaFile";

std::string UtcStamp() {
  const std::tm utc =
      engine::UtcTimeParts(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

float Volume(float value, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

// The member's value when it is of the expected kind; else the fallback, with a warning.
template <class T>
T Member(const Json& object, const char* key, T fallback, const std::filesystem::path& file) {
  const auto found = object.find(key);
  if (found == object.end()) {
    return fallback;
  }
  bool fits = found->is_number();
  if constexpr (std::is_same_v<T, bool>) {
    fits = found->is_boolean();
  } else if constexpr (std::is_same_v<T, std::string>) {
    fits = found->is_string();
  }
  if (!fits) {
    engine::Log::Warning("Settings file " + file.string() + ": \"" + key +
                         "\" is not what it should be; using its default");
    return fallback;
  }
  return found->get<T>();
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, engine::AtomicWriteOptions writeOptions)
    : file_(std::move(file)), writeOptions_(writeOptions) {
  Load();
}

SettingsStore& SettingsStore::ForRuntime(engine::Runtime& runtime) {
  if (auto* provided = runtime.Services().TryGet<SettingsStore>()) {
    return *provided;
  }
  auto store = std::make_shared<SettingsStore>(engine::Paths::DataDirectory() / kFileName);
  runtime.Services().Provide<SettingsStore>(store);
  return *store;
}

void SettingsStore::Load() {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    mustNotOverwrite_ = true;
    engine::Log::Warning("Settings file " + file_.string() +
                         " is not a regular file; using the default settings");
    return;
  }
  std::string problem;
  const std::optional<std::string> text = engine::ReadWholeFile(file_);
  if (!text) {
    problem = "it cannot be read";
  } else {
    const Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      document_ = *text;
      values_.musicVolume =
          Volume(Member(parsed, kMusicVolume, values_.musicVolume, file_), values_.musicVolume);
      values_.effectsVolume = Volume(Member(parsed, kEffectsVolume, values_.effectsVolume, file_),
                                     values_.effectsVolume);
      values_.videosEnabled = Member(parsed, kVideosEnabled, values_.videosEnabled, file_);
      backend_.backendUrl = Member(parsed, kBackendUrl, std::string(), file_);
      backend_.titleId = Member(parsed, kTitleId, std::string(), file_);
      backend_.backendCaFile = Member(parsed, kBackendCaFile, std::string(), file_);
      return;
    }
    problem = parsed.is_discarded() ? "it is not valid JSON" : "it holds no JSON object";
  }
  const std::filesystem::path aside = file_.string() + ".damaged-" + UtcStamp();
  std::filesystem::rename(file_, aside, error);
  if (error) {
    mustNotOverwrite_ = true;
    engine::Log::Warning("Settings file " + file_.string() + " is damaged (" + problem +
                         ") and cannot be kept aside (" + error.message() +
                         "); using the default settings and leaving the file as it is");
    return;
  }
  engine::Log::Warning("Settings file " + file_.string() + " is damaged (" + problem +
                       "); kept it as " + aside.string() + " and using the default settings");
}

void SettingsStore::Change(const GameSettings& values) {
  values_.musicVolume = Volume(values.musicVolume, values_.musicVolume);
  values_.effectsVolume = Volume(values.effectsVolume, values_.effectsVolume);
  values_.videosEnabled = values.videosEnabled;
  Save();
}

void SettingsStore::Save() {
  if (mustNotOverwrite_) {
    engine::Log::Warning("Settings not saved: the damaged file " + file_.string() +
                         " is in the way");
    return;
  }
  Json document = Json::parse(document_, nullptr, false);
  if (!document.is_object()) {
    document = Json::object();
  }
  document[kMusicVolume] = values_.musicVolume;
  document[kEffectsVolume] = values_.effectsVolume;
  document[kVideosEnabled] = values_.videosEnabled;
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  try {
    engine::WriteFileAtomically(file_, text, writeOptions_);
  } catch (const std::system_error& failure) {
    engine::Log::Error(std::string("Cannot save the settings: ") + failure.what());
    return;
  }
  document_ = text;
}

}  // namespace torchward
