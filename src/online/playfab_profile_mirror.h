#pragma once

#include <string>

namespace torchward {

class BackendLink;
class StatisticPosts;
struct GetUserDataResult;

// The profile's copy on the backend account: every save counted and, once the copies are
// reconciled, pushed under the user data key "UserData" with its revision and line; and at a
// sign-in, the reconciliation of the local profile with the account's copy, after which the
// posts owed to that account go.
class PlayFabProfileMirror {
 public:
  PlayFabProfileMirror(BackendLink& link, StatisticPosts& statistics)
      : link_(link), statistics_(statistics) {}

  // The account whose remote profile copy was reconciled with the local one in this app start;
  // empty until then. Until it is set, saves are not pushed: the reconciliation pushes the
  // local profile itself when it is the newer copy.
  static inline std::string reconciledPlayFabId;

  // Pushes the profile's JSON form under the user data key "UserData", with its revision.
  void SetUserData();
  // Reads the remote profile of the player signed in on this screen and reconciles it with
  // the local one.
  void GetUserData();
  // After every save of the profile: counts a revision when the save changed something the
  // player owns, and pushes the profile while signed in once the copies are reconciled.
  void OnProfileSaved();
  // The profile on the device began anew (fresh, or brought back from its backup): it starts a
  // line of its own that agrees with no copy but itself, so it never outranks the account's.
  void OnProfileStartedAnew();

 private:
  void ReconcileWithRemote(const GetUserDataResult& result);
  // Brings back the profile kept aside for `account` when the local one is another account's.
  void TakeBackProfileKeptFor(const std::string& account);

  BackendLink& link_;
  StatisticPosts& statistics_;
};

}  // namespace torchward
