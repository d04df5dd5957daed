#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace torchward {

// What the device knows of its profile's place among the copies: the local revision, counted
// up at every save, and the backend account (PlayFabId) whose remote copy it was last
// reconciled with (empty: none yet). Kept beside the profile in
// "<dataDirectory>/profile-revision.json", since the profile file's own format has no room for
// it. A missing file is revision 0 and no account; a damaged one too, with a warning.
struct ProfileRevision {
  std::int64_t revision = 0;
  std::string account;

  bool operator==(const ProfileRevision&) const = default;
};

ProfileRevision LoadProfileRevision(const std::filesystem::path& dataDirectory);
// Writes it atomically; a failure is logged and the game goes on.
void StoreProfileRevision(const std::filesystem::path& dataDirectory,
                          const ProfileRevision& revision);

}  // namespace torchward
