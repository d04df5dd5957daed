/*
 * Turns the account's stored text records into a typed remote copy, then decides through a chain
 * of early returns what happens to the two profiles. Unreadable records become defaults instead of
 * errors, so a decision always comes out. The decision is only computed here: nothing is sent or
 * stored, and the inputs stay unchanged.
 */
#include "online/profile_reconciliation.h"

#include <charconv>
#include <exception>

#include "profile/profile_merge.h"
#include "profile/user_data_json.h"
#include "services/client_api.h"

namespace torchward {

namespace {

// A text that fails to parse becomes none, which ReconcileProfile treats like a missing copy.
std::optional<UserData> ParseProfile(const std::string& text) {
  try {
    return UserDataFromJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

ProfileSyncDecision Just(ProfileSync action) {
  return {action, std::nullopt, false};
}

ProfileSyncDecision Take(UserData remote, const UserData& local, bool keepLocalAside = false) {
  remote.gems = local.gems;
  return {ProfileSync::kTakeRemote, std::move(remote), keepLocalAside};
}

}  // namespace

// The whole text must be the number: "12" gives 12, while "12a" stops early, "-1" is negative and
// a value too large for 64 bits sets the error.
std::optional<std::int64_t> ParseRevision(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) {
    return std::nullopt;
  }
  return value;
}

RemoteProfileCopy ReadRemoteCopy(const std::map<std::string, UserDataRecord>& data) {
  RemoteProfileCopy copy;
  if (const auto profile = data.find(kUserDataKey); profile != data.end()) {
    copy.profile = ParseProfile(profile->second.Value);
    if (copy.profile) {
      copy.profile->password = std::string();
    }
  }
  if (const auto revision = data.find(kUserDataRevisionKey); revision != data.end()) {
    copy.revision = ParseRevision(revision->second.Value).value_or(0);
  }
  if (const auto line = data.find(kUserDataLineKey); line != data.end()) {
    copy.line = line->second.Value;
  }
  return copy;
}

ProfileSyncDecision ReconcileProfile(const RemoteProfileCopy& remote, const ProfileLineage& lineage,
                                     const UserData& local, const std::string& account) {
  if (!remote.profile) {
    return Just(ProfileSync::kPushLocal);
  }
  const UserData& theirs = *remote.profile;
  const std::optional<UserData> agreed = AgreedProfile(lineage);
  // This must come before the tests below, because the agreed copy and the revisions describe the
  // other account and prove nothing about this one.
  if (!lineage.account.empty() && lineage.account != account) {
    const bool unsent = !agreed || !SameProfileContent(local, *agreed);
    return Take(theirs, local, unsent);
  }
  if (SameProfileContent(local, theirs)) {
    return Just(ProfileSync::kInStep);
  }
  // Remote revision 5 against local 7 on one line is an ancestor. Two empty lines would also
  // compare equal, hence the first test.
  if (!lineage.line.empty() && remote.line == lineage.line && remote.revision <= lineage.revision) {
    return Just(ProfileSync::kPushLocal);
  }
  if (!agreed) {
    if (lineage.account.empty() || remote.revision > lineage.revision) {
      return Take(theirs, local);
    }
    return Just(ProfileSync::kPushLocal);
  }
  const bool remoteMoved = !SameProfileContent(theirs, *agreed);
  const bool localMoved = !SameProfileContent(local, *agreed);
  if (!remoteMoved) {
    return Just(ProfileSync::kPushLocal);
  }
  if (!localMoved) {
    return Take(theirs, local);
  }
  // Both sides differ from the agreed copy and from each other here, so that copy serves as the
  // base of the merge.
  return {ProfileSync::kMerge, MergeProfiles(*agreed, local, theirs), false};
}

}  // namespace torchward
