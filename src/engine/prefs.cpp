/*
 * Keeps settings as one JSON object in memory and mirrors it to a file. The constructor loads the
 * file once; after that the getters read memory only, and a change goes to memory first and then
 * rewrites the whole file through Save. The value must stay a JSON object, since the lookups by
 * key rely on it, so Load replaces the constructor's empty object only with another object.
 */
#include "engine/prefs.h"

#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace torchward::engine {
namespace {

// Strings set by the game may hold bytes that are not UTF-8; they are saved with a
// replacement character rather than refusing the whole file.
std::string Serialize(const nlohmann::json& values) {
  return values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

Prefs::Prefs(std::filesystem::path file)
    : file_(std::move(file)), values_(nlohmann::json::object()) {
  Load();
}

void Prefs::Load() {
  const FileKind kind = FileKindAt(file_);
  // No file yet is the normal first run, so it passes without a warning.
  if (kind == FileKind::kMissing) {
    return;
  }
  if (kind != FileKind::kRegular) {
    // Not ours to move: saving will fail and say so.
    Log::Warning("Prefs file " + file_.string() +
                 " is not a regular file; starting with empty prefs");
    return;
  }
  std::string problem;
  const std::optional<std::string> text = ReadWholeFile(file_);
  if (!text) {
    problem = "it cannot be read";
  } else {
    // With exceptions turned off, broken text yields a discarded value, which is not an object.
    // The one test below therefore catches both bad syntax and valid JSON of another shape, such
    // as [1, 2].
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
    problem = parsed.is_discarded() ? "it is not valid JSON" : "it holds no JSON object";
  }

  const std::filesystem::path aside = file_.string() + ".damaged";
  std::error_code error;
  // The file has to move before the next Save, which would write over it. A "prefs.json" becomes
  // "prefs.json.damaged", replacing an earlier file of that name. Taking an error code keeps a
  // failed rename from throwing out of the constructor.
  std::filesystem::rename(file_, aside, error);
  Log::Warning("Prefs file " + file_.string() + " is damaged (" + problem + "); " +
               (error ? "it could not be kept aside (" + error.message() + ")"
                      : "kept it as " + aside.string()) +
               " and starting with empty prefs");
}

void Prefs::Save() const {
  try {
    WriteFileAtomically(file_, Serialize(values_));
  } catch (const std::system_error& failure) {
    // The change stays in memory for this session; the next change tries again.
    Log::Error(std::string("Cannot save the prefs: ") + failure.what());
  }
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(std::string(key));
  if (found == values_.end() || !found->is_string()) {
    return std::string(fallback);
  }
  return found->get<std::string>();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  Save();
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(std::string(key));
  if (found == values_.end()) {
    return fallback;
  }
  // Unsigned values go first because is_number_integer is true for them too, and one above the
  // int64_t range would change its value if read as signed. A stored 3000000000 is above INT_MAX
  // and gives the fallback, not a wrapped number.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(value) : fallback;
  }
  if (found->is_number_integer()) {
    const auto value = found->get<std::int64_t>();
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
  }
  // Strings, booleans and floats end here, even a float with a whole value such as 3.0.
  return fallback;
}

void Prefs::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  Save();
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.contains(std::string(key));
}

void Prefs::DeleteKey(std::string_view key) {
  // erase returns how many entries it removed, so deleting an absent key costs no disk write.
  if (values_.erase(std::string(key)) > 0) {
    Save();
  }
}

void Prefs::DeleteAll() {
  values_ = nlohmann::json::object();
  Save();
}

}  // namespace torchward::engine
