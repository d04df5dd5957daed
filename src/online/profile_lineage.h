#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "profile/user_data.h"

namespace torchward {

// Where the device's profile stands among the copies of it, kept beside the profile in
// "<dataDirectory>/profile-revision.json" (the profile file's own format has no room for it):
// - `revision` counts the saves that changed something the player owns; it only grows;
// - `account` is the backend account (PlayFabId) whose copy the profile was last reconciled
//   with, empty before the first reconciliation;
// - `line` names this device's line of copies: every push carries it, so that a remote copy
//   pushed from this very line (an ancestor of the local profile) is told from another's;
// - `agreed` is the profile's JSON form as both sides last had it (the last copy pushed with
//   success or taken), the common ancestor a three-way merge starts from; none in a file of
//   an older game, which knew only the revision and the account.
// A missing file counts as revision 0 with nothing else; a damaged one too, with a warning.
struct ProfileLineage {
  std::int64_t revision = 0;
  std::string account;
  std::string line;
  std::optional<std::string> agreed;
  // The owned part of the profile at the last counted save, to tell a save that counts.
  std::string counted;

  bool operator==(const ProfileLineage&) const = default;
};

ProfileLineage LoadProfileLineage(const std::filesystem::path& dataDirectory);
// Writes it atomically; a failure is logged and the game goes on.
void StoreProfileLineage(const std::filesystem::path& dataDirectory, const ProfileLineage& lineage);
// The agreed copy as a profile; none when there is none or it does not read as one.
std::optional<UserData> AgreedProfile(const ProfileLineage& lineage);

// A new line name: 128 random bits in hexadecimal.
std::string NewProfileLine();

// The lineage as JSON and back (also the form kept in a profile set aside); from JSON throws
// on a shape that is not a lineage.
std::string ProfileLineageToJson(const ProfileLineage& lineage);
ProfileLineage ProfileLineageFromJson(const std::string& text);

}  // namespace torchward
