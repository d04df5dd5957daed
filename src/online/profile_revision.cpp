#include "online/profile_revision.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "online/profile_reconciliation.h"

namespace torchward {

namespace {
constexpr const char* kFileName = "profile-revision";
}

std::int64_t LoadProfileRevision(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path path = dataDirectory / kFileName;
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    return 0;
  }
  if (const std::optional<std::int64_t> revision = ParseRevision(*text)) {
    return *revision;
  }
  engine::Log::Warning("The profile revision in " + path.string() + " is damaged; counting from 0");
  return 0;
}

void StoreProfileRevision(const std::filesystem::path& dataDirectory, std::int64_t revision) {
  try {
    engine::WriteFileAtomically(dataDirectory / kFileName, std::to_string(revision));
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The profile revision cannot be kept: ") + error.what());
  }
}

}  // namespace torchward
