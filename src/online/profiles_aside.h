#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "online/profile_lineage.h"
#include "profile/user_data.h"

namespace torchward {

// A profile kept aside, with its lineage.
struct ProfileAside {
  UserData profile;
  ProfileLineage lineage;
};

// Copies of the profile that a sign-in moved out of the way, so that nothing the player saw
// saved is lost:
// - the profile of an account left for another one while it held play that account's copy
//   may lack, in "<data>/profile-of-<account>.json", until that account signs in again and
//   takes it back;
// - the two copies a merge replaced, in "<data>/profile-before-merge.json".
// Every file is written atomically; one that cannot be read is moved to "<name>.damaged".
class ProfilesAside {
 public:
  explicit ProfilesAside(std::filesystem::path dataDirectory);

  void Keep(const std::string& account, const ProfileAside& aside) const;
  std::optional<ProfileAside> Find(const std::string& account) const;
  void Forget(const std::string& account) const;
  void KeepBeforeMerge(const UserData& local, const UserData& remote) const;

  // The file of `account`'s profile: its name holds the account's letters and digits only.
  std::filesystem::path PathOf(const std::string& account) const;

 private:
  std::filesystem::path dataDirectory_;
};

}  // namespace torchward
