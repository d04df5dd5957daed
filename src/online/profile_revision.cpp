/*
 * Loads and stores a small JSON record of a revision number and an account. Neither direction lets
 * a damaged file or a failed write stop the caller: loading falls back to the defaults and storing
 * only logs.
 */
#include "online/profile_revision.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace torchward {

namespace {
constexpr const char* kFileName = "profile-revision.json";
}

ProfileRevision LoadProfileRevision(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path path = dataDirectory / kFileName;
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    return {};
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    // at() throws on a missing key, so an incomplete file ends in the same warning as one that is
    // not JSON.
    ProfileRevision loaded{root.at("revision").get<std::int64_t>(),
                           root.at("account").get<std::string>()};
    // A negative revision falls out of the try block to the warning below.
    if (loaded.revision >= 0) {
      return loaded;
    }
  } catch (const std::exception&) {
    // Damaged: counted as none below.
  }
  engine::Log::Warning("The profile revision in " + path.string() + " is damaged; counting from 0");
  return {};
}

void StoreProfileRevision(const std::filesystem::path& dataDirectory,
                          const ProfileRevision& revision) {
  const nlohmann::json root = {{"revision", revision.revision}, {"account", revision.account}};
  try {
    // dump() stays inside the try because it throws on text that is not valid UTF-8.
    engine::WriteFileAtomically(dataDirectory / kFileName, root.dump());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The profile revision cannot be kept: ") + error.what());
  }
}

}  // namespace torchward
