#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "online/profile_revision.h"

namespace torchward {

struct UserDataRecord;

// The user data keys of the profile's remote copy: the profile's JSON form, and beside it the
// revision of the local profile it was pushed from.
inline constexpr const char* kUserDataKey = "UserData";
inline constexpr const char* kUserDataRevisionKey = "UserDataRevision";

// What a sign-in does with the remote copy of the profile.
enum class ProfileSync {
  kTakeRemote,  // the remote copy replaces the local profile
  kPushLocal,   // the local profile is pushed over the remote copy (or is the first copy)
};

struct ProfileSyncDecision {
  ProfileSync action = ProfileSync::kPushLocal;
  // The local revision once the decision is carried out.
  std::int64_t revision = 0;

  bool operator==(const ProfileSyncDecision&) const = default;
};

// How the local profile and the remote copy of account `account` are reconciled. Every save
// counts one revision, so of two copies of one account the one with the higher revision has
// seen more play:
// - no remote copy: the local profile becomes it;
// - the local profile was last reconciled with another account (or none): the account's own
//   copy replaces it, since the player signed in to that account for its content;
// - otherwise the remote copy replaces the local profile only when strictly newer; an equal or
//   older one (a player who played offline) is overwritten by the local profile.
// A remote copy without a readable revision counts as revision 0.
ProfileSyncDecision ReconcileProfile(const std::map<std::string, UserDataRecord>& remote,
                                     const ProfileRevision& local, const std::string& account);

// The revision text of the user data, or none when it is not a whole number of 0 or more.
std::optional<std::int64_t> ParseRevision(const std::string& text);

}  // namespace torchward
