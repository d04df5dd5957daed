#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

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
};

// Every save of the profile counts one revision, so of two copies the one with the higher
// revision has seen more play. The remote copy replaces the local profile only when it is
// strictly newer; an equal or older copy (a player who played offline, a copy pushed before the
// last offline runs) is overwritten by the local profile. A remote copy without a readable
// revision counts as revision 0; no remote copy at all is pushed for.
ProfileSyncDecision ReconcileProfile(const std::map<std::string, UserDataRecord>& remote,
                                     std::int64_t localRevision);

// The revision text of the user data, or none when it is not a whole number of 0 or more.
std::optional<std::int64_t> ParseRevision(const std::string& text);

}  // namespace torchward
