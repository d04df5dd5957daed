/*
 * Reads and writes the record of where the device's profile stands among its copies, as one JSON
 * file in the data directory. Parsing is strict and throws, while loading and storing catch those
 * errors and log them, so callers get a usable lineage rather than an exception. The agreed
 * profile stays text here and is parsed only when AgreedProfile is asked for it.
 */
#include "online/profile_lineage.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/atomic_file.h"
#include "engine/device_id.h"
#include "engine/log.h"
#include "profile/user_data_json.h"

namespace torchward {

namespace {
constexpr const char* kFileName = "profile-revision.json";

// An optional string member: absent and null are none.
std::optional<std::string> OptionalText(const nlohmann::json& root, const char* name) {
  const auto member = root.find(name);
  if (member == root.end() || member->is_null()) {
    return std::nullopt;
  }
  // A member of another type throws here, which makes the whole file count as damaged.
  return member->get<std::string>();
}
}  // namespace

std::optional<UserData> AgreedProfile(const ProfileLineage& lineage) {
  if (!lineage.agreed) {
    return std::nullopt;
  }
  try {
    return UserDataFromJson(*lineage.agreed);
  } catch (const std::exception&) {
    // Unreadable text counts as no agreed copy, so one bad member does not cost the revision and
    // the line.
    return std::nullopt;
  }
}

std::string NewProfileLine() {
  return engine::NewRandomHexId();
}

std::string ProfileLineageToJson(const ProfileLineage& lineage) {
  nlohmann::json root = {{"revision", lineage.revision},
                         {"account", lineage.account},
                         {"line", lineage.line},
                         {"counted", lineage.counted}};
  // Written as null when absent, which OptionalText reads back as none, so an empty string and no
  // copy stay distinct.
  root["agreed"] = lineage.agreed ? nlohmann::json(*lineage.agreed) : nlohmann::json(nullptr);
  return root.dump();
}

ProfileLineage ProfileLineageFromJson(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text);
  ProfileLineage lineage;
  // Revision and account are required, and at() throws without them. A file with just revision 3
  // and an account loads with an empty line, no agreed copy and nothing counted.
  lineage.revision = root.at("revision").get<std::int64_t>();
  lineage.account = root.at("account").get<std::string>();
  lineage.line = OptionalText(root, "line").value_or("");
  lineage.agreed = OptionalText(root, "agreed");
  lineage.counted = OptionalText(root, "counted").value_or("");
  if (lineage.revision < 0) {
    throw std::invalid_argument("a negative revision");
  }
  return lineage;
}

ProfileLineage LoadProfileLineage(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path path = dataDirectory / kFileName;
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    // No file is the normal first start, so unlike a damaged one it gives no warning.
    return {};
  }
  try {
    return ProfileLineageFromJson(*text);
  } catch (const std::exception&) {
    engine::Log::Warning("The profile revision in " + path.string() +
                         " is damaged; counting from 0");
    return {};
  }
}

void StoreProfileLineage(const std::filesystem::path& dataDirectory,
                         const ProfileLineage& lineage) {
  try {
    engine::WriteFileAtomically(dataDirectory / kFileName, ProfileLineageToJson(lineage));
  } catch (const std::exception& error) {
    // The error ends here and nothing is returned, so a caller cannot tell that the lineage was
    // not stored.
    engine::Log::Error(std::string("The profile revision cannot be kept: ") + error.what());
  }
}

}  // namespace torchward
