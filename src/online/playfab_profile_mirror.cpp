/*
 * Keeps the local profile and the copy on the backend account in step. A save goes through
 * OnProfileSaved, which updates the lineage on disk and pushes once reconciledPlayFabId is set. At
 * a sign-in GetUserData fetches the remote copy and ReconcileWithRemote decides which side wins,
 * or merges them. The methods share state through the lineage file rather than memory, so the
 * lineage must be stored before any step that saves or pushes the profile.
 */
#include "online/playfab_profile_mirror.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "online/backend_link.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "online/profile_lineage.h"
#include "online/profile_reconciliation.h"
#include "online/profiles_aside.h"
#include "online/statistic_posts.h"
#include "profile/profile_merge.h"
#include "profile/user_data_json.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::Profile;

namespace {

std::filesystem::path Data() {
  return engine::Paths::DataDirectory();
}

// The lineage with a line name, made on first need (a file of an older game has none).
ProfileLineage LineageWithLine() {
  ProfileLineage lineage = LoadProfileLineage(Data());
  if (lineage.line.empty()) {
    lineage.line = NewProfileLine();
    // Stored before it is used, so that later pushes carry the same line as this one.
    StoreProfileLineage(Data(), lineage);
  }
  return lineage;
}

// The answers may come after the screen changed: each reaches the mirror of the screen open
// then.
PlayFabProfileMirror& Live() {
  return PlayFabLogin::Instance().Mirror();
}

}  // namespace

void PlayFabProfileMirror::SetUserData() {
  ClientApi* api = link_.Api();
  if (api == nullptr) {
    return;
  }
  const ProfileLineage lineage = LineageWithLine();
  // One string serves both the request and the success handler, so the agreed copy is what was
  // really sent, even if the profile changes before the answer.
  const std::string pushed = Profile().UserDataToString();
  UpdateUserDataRequest request;
  request.Data[kUserDataKey] = pushed;
  request.Data[kUserDataRevisionKey] = std::to_string(lineage.revision);
  request.Data[kUserDataLineKey] = lineage.line;
  api->UpdateUserData(
      request,
      [revision = lineage.revision, account = reconciledPlayFabId,
       pushed](const UpdateUserDataResult&) {
        engine::Log::Plain("Successfully updated user data");
        PendingBackendCalls(Data()).SettleProfilePush(revision);
        // Both sides now hold this copy: the next merge starts from it.
        ProfileLineage now = LoadProfileLineage(Data());
        // The lineage is read again because it may have moved on during the call. If it belongs to
        // another account by now, this copy must not become that account's merge base.
        if (now.account == account) {
          now.agreed = pushed;
          StoreProfileLineage(Data(), now);
        }
      },
      [revision = lineage.revision](const PlayFabError& error) {
        LogReport(error);
        if (KeepsProfilePush(error)) {
          // Records the revision that failed, which SettleProfilePush is given again once a push
          // of it succeeds.
          PendingBackendCalls(Data()).OweProfilePush(revision);
        }
      });
}

void PlayFabProfileMirror::OnProfileSaved() {
  ProfileLineage lineage = LoadProfileLineage(Data());
  const std::string owned = OwnedPart(Profile().UserData);
  // The revision grows only when the owned part differs from the last counted one. With revision
  // 4, a save that changes nothing owned leaves it at 4, and one that does makes it 5. A missing
  // line alone is filled in without counting.
  if (owned != lineage.counted || lineage.line.empty()) {
    if (owned != lineage.counted) {
      ++lineage.revision;
      lineage.counted = owned;
    }
    if (lineage.line.empty()) {
      lineage.line = NewProfileLine();
    }
    StoreProfileLineage(Data(), lineage);
  }
  if (link_.IsClientLoggedIn() && !reconciledPlayFabId.empty()) {
    // Runs for uncounted saves too, so the remote copy also receives changes outside the owned
    // part, under an unchanged revision. It reads the lineage from disk, hence the store above
    // comes first.
    SetUserData();
  }
}

void PlayFabProfileMirror::OnProfileStartedAnew() {
  ProfileLineage lineage = LoadProfileLineage(Data());
  lineage.line = NewProfileLine();
  lineage.agreed = Profile().UserDataToString();
  // Counting the fresh content now keeps the next save from raising the revision unless something
  // owned really changed.
  lineage.counted = OwnedPart(Profile().UserData);
  StoreProfileLineage(Data(), lineage);
  // A push owed from the profile that was lost would now carry this one over a better copy.
  PendingBackendCalls(Data()).SettleProfilePush(lineage.revision);
  engine::Log::Plain("The profile begins anew; the account's copy will be taken back");
}

void PlayFabProfileMirror::GetUserData() {
  ClientApi* api = link_.Api();
  if (api == nullptr) {
    return;
  }
  GetUserDataRequest request;
  request.PlayFabId = link_._playFabPlayerIdCache;
  api->GetUserData(
      request,
      [playFabId = link_._playFabPlayerIdCache](const GetUserDataResult& result) {
        PlayFabProfileMirror& live = Live();
        // The answer may reach another screen's mirror, and ReconcileWithRemote takes the account
        // from that mirror's link, so the id asked for is put there first.
        live.link_._playFabPlayerIdCache = playFabId;
        live.ReconcileWithRemote(result);
      },
      LogReport);
}

void PlayFabProfileMirror::TakeBackProfileKeptFor(const std::string& account) {
  ProfileLineage lineage = LoadProfileLineage(Data());
  const ProfilesAside aside(Data());
  if (lineage.account == account) {
    // A copy kept for the account whose profile this already is was taken back before.
    aside.Forget(account);
    return;
  }
  std::optional<ProfileAside> kept = aside.Find(account);
  // An empty account means the local profile was never reconciled with one, so it is left for
  // ReconcileProfile to judge instead of being replaced here.
  if (!kept || lineage.account.empty()) {
    return;
  }
  UserSettingsRepository& holder = Profile();
  const std::optional<UserData> agreed = AgreedProfile(lineage);
  // The outgoing profile is set aside only if it holds something its account may lack: it differs
  // from the agreed copy, or no agreed copy can be read.
  if (!agreed || !SameProfileContent(holder.UserData, *agreed)) {
    aside.Keep(lineage.account, {holder.UserData, lineage});
  }
  // The gems shown now stay, rather than the older number in the kept copy.
  kept->profile.gems = holder.UserData.gems;
  // Goes before Save, whose handling loads the lineage from disk and must compare against the
  // returning profile's own, not the outgoing one's.
  StoreProfileLineage(Data(), kept->lineage);
  holder.UserData = kept->profile;
  holder.Save();
  aside.Forget(account);
  engine::Log::Plain("The profile kept aside for account " + account + " is back");
}

void PlayFabProfileMirror::ReconcileWithRemote(const GetUserDataResult& result) {
  const std::string account = link_._playFabPlayerIdCache;
  // Must come before the lineage and the profile are read, because it can replace both.
  TakeBackProfileKeptFor(account);
  ProfileLineage lineage = LoadProfileLineage(Data());
  UserSettingsRepository& holder = Profile();
  const RemoteProfileCopy remote = ReadRemoteCopy(result.Data);
  const ProfileSyncDecision decision = ReconcileProfile(remote, lineage, holder.UserData, account);
  if (result.Data.find(kUserDataKey) == result.Data.end()) {
    engine::Log::Plain("No Ancestor");
  }
  const ProfilesAside aside(Data());
  if (decision.keepLocalAside) {
    // Done while lineage.account still names the previous owner; after the assignment below, the
    // copy would be filed under the new account.
    aside.Keep(lineage.account, {holder.UserData, lineage});
  }
  if (decision.action == ProfileSync::kMerge) {
    aside.KeepBeforeMerge(holder.UserData, *remote.profile);
    engine::Log::Plain("Both copies of the profile moved on; they are merged");
  }
  lineage.account = account;
  // Taking or merging makes the remote copy the new common ancestor. For kPushLocal the agreed
  // copy stays as it was until SetUserData's success handler replaces it.
  if (decision.action == ProfileSync::kTakeRemote || decision.action == ProfileSync::kMerge) {
    lineage.agreed = UserDataToJson(*remote.profile);
  } else if (decision.action == ProfileSync::kInStep) {
    lineage.agreed = holder.UserDataToString();
  }
  StoreProfileLineage(Data(), lineage);
  // Set after the lineage is stored and before the switch: the saves and pushes below load that
  // lineage, and OnProfileSaved pushes nothing while this is empty.
  reconciledPlayFabId = account;
  switch (decision.action) {
    case ProfileSync::kInStep:
      PendingBackendCalls(Data()).SettleProfilePush(lineage.revision);
      break;
    case ProfileSync::kPushLocal:
      SetUserData();
      break;
    case ProfileSync::kTakeRemote:
    case ProfileSync::kMerge:
      // The decision's profile replaces the local one. If its owned part differs from the counted
      // one, the save raises the revision by one before pushing.
      holder.UserData = *decision.profile;
      holder.Save();  // which pushes it, with this device's line
      break;
  }
  statistics_.SendOwedPosts(account);
}

}  // namespace torchward
