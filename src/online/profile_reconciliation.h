#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "online/profile_lineage.h"
#include "profile/user_data.h"

namespace torchward {

struct UserDataRecord;

// The user data keys of the profile's remote copy: the profile's JSON form, and beside it the
// revision and the line of the local profile it was pushed from.
inline constexpr const char* kUserDataKey = "UserData";
inline constexpr const char* kUserDataRevisionKey = "UserDataRevision";
inline constexpr const char* kUserDataLineKey = "UserDataLine";

// The remote copy as a sign-in reads it. `profile` is none when the account has no copy or
// one that is not a profile; a revision that is not a whole number of 0 or more counts as 0.
struct RemoteProfileCopy {
  std::optional<UserData> profile;
  std::int64_t revision = 0;
  std::string line;
};
RemoteProfileCopy ReadRemoteCopy(const std::map<std::string, UserDataRecord>& data);

// What a sign-in does with the two copies of the profile.
enum class ProfileSync {
  kInStep,      // they hold the same: nothing to carry over
  kPushLocal,   // the local profile goes over the remote copy, or becomes the first one
  kTakeRemote,  // the remote copy replaces the local profile
  kMerge,       // both moved on since they last agreed: their merge replaces both
};

struct ProfileSyncDecision {
  ProfileSync action = ProfileSync::kInStep;
  // What the local profile becomes (kTakeRemote, kMerge); its gems stay the local ones, which
  // the backend's balance wrote.
  std::optional<UserData> profile;
  // With kTakeRemote: the local profile holds play of the account it was last reconciled with
  // that may be on no copy of that account; it is kept aside for it before it is replaced.
  bool keepLocalAside = false;

  bool operator==(const ProfileSyncDecision&) const = default;
};

// How the local profile (`local`, at `lineage`) and the remote copy of account `account` are
// reconciled. Nothing a player saw saved is dropped:
// - no remote copy: the local profile becomes it;
// - the local profile belongs to another account: the account's own copy replaces it, and the
//   local one is kept aside for its account when it may hold play that account lacks;
// - the copies hold the same, or the remote one was pushed from this very line and is an
//   ancestor of the local profile: the local profile is pushed (when it differs);
// - otherwise each copy is held against the one both last agreed on: only the local side
//   moved, it is pushed; only the remote, it is taken; both, they are merged. A fresh profile,
//   or one brought back from its backup, agrees with nothing but itself, so it never outranks
//   the account's copy.
// Without an agreed copy (a lineage file of an older game) the revisions decide: the remote
// copy is taken when the local profile was never reconciled or the remote revision is higher.
ProfileSyncDecision ReconcileProfile(const RemoteProfileCopy& remote, const ProfileLineage& lineage,
                                     const UserData& local, const std::string& account);

// The revision text of the user data, or none when it is not a whole number of 0 or more.
std::optional<std::int64_t> ParseRevision(const std::string& text);

}  // namespace torchward
