/*
 * Passes each call of the screens to the part that does the work, and keeps for itself the
 * start-up, the reset of the shared values and the showing of errors. Start prepares the sponsored
 * videos on whichever screen it runs, then goes on only on the menu, where it fills the panels and
 * begins the sign-in. The parts hold the state, some of it static and so alive across screens; the
 * rest goes with the instance.
 */
#include "online/playfab_login.h"

#include "engine/runtime.h"
#include "online/playfab_login_support.h"
#include "profile/user_settings_repository.h"
#include "services/rewarded_video_service.h"

namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::Profile;

namespace {

// Our sponsored-video stand-in's identifier of the game.
constexpr const char* kAdvertisingGameId = "torchward";

}  // namespace

// The first three names are references to statics of the parts, so clearing them here changes what
// the parts see. With the reconciled id empty, PlayAccountRoute::CanSendFor refuses every account
// until one is reconciled again, and currency moves made meanwhile are kept as owed.
void PlayFabLogin::ResetSharedValues() {
  isRightVersion = false;
  dailyVideoCount = 0;
  reconciledPlayFabId.clear();
  PlayFabSignIn::passwordLoginOfThisStart.reset();
}

void PlayFabLogin::Start() {
  // The video service is optional, and is set up before the screen test below because it is not
  // tied to the menu.
  if (auto* videos = GetRuntime().Services().TryGet<RewardedVideoService>()) {
    videos->Initialize(kAdvertisingGameId, false);
  }
  if (GetScene().Name() != "Menu") {
    return;
  }
  panels_.RefreshWords();
  // Uses the flag as it stands before this sign-in starts: after ResetSharedValues it is false, so
  // the panel is shown at first.
  panels_.ShowVersionPanel(!isRightVersion);
  signIn_.SignInAsTheMenuOpens();
  // Depends only on the saved profile and not on the sign-in, so an offline player sees the name
  // panel too.
  if (!Profile().UserData.registeredPlayfabName) {
    panels_.ShowNamePanel(true);
  }
}

bool PlayFabLogin::IsClientLoggedIn() const {
  return link_.IsClientLoggedIn();
}

bool PlayFabLogin::HasStoredPassword() const {
  return signIn_.HasStoredPassword();
}

void PlayFabLogin::AuthenticateWithPlayFab() {
  signIn_.AuthenticateWithPlayFab();
}

void PlayFabLogin::AuthenticateWithPlayFabClient(const std::string& username,
                                                 const std::string& password) {
  signIn_.AuthenticateWithPlayFabClient(username, password);
}

void PlayFabLogin::ClientGetTitleData() {
  signIn_.ClientGetTitleData();
}

void PlayFabLogin::GetCurrencys(bool getUserData) {
  currencies_.GetCurrencys(getUserData);
}

// The cost is given as a positive number; the currencies turn a cost of 50 into a move of -50.
void PlayFabLogin::BuyHeroGems(int cost) {
  currencies_.BuyHeroGems(cost);
}

void PlayFabLogin::AddGems(int amount) {
  currencies_.AddGems(amount);
}

void PlayFabLogin::SubstractDV(int amount) {
  currencies_.SubstractDV(amount);
}

void PlayFabLogin::SetUserData() {
  mirror_.SetUserData();
}

void PlayFabLogin::GetUserData() {
  mirror_.GetUserData();
}

void PlayFabLogin::OnProfileSaved() {
  mirror_.OnProfileSaved();
}

void PlayFabLogin::OnProfileStartedAnew() {
  mirror_.OnProfileStartedAnew();
}

void PlayFabLogin::SingInNewAccountPlayFab(const std::string& username, const std::string& password,
                                           const std::string& email) {
  account_.SingInNewAccountPlayFab(username, password, email);
}

void PlayFabLogin::RecoverPassword(const std::string& email) {
  account_.RecoverPassword(email);
}

void PlayFabLogin::RegisterName() {
  account_.RegisterName();
}

// The accepted-name flag that decides this belongs to account_, so a new instance starts without
// it.
void PlayFabLogin::EscValidateName() {
  account_.EscValidateName();
}

void PlayFabLogin::CheckName(const std::string& name) {
  account_.CheckName(name);
}

void PlayFabLogin::UpdatePlayerStatistics(int coins) {
  statistics_.UpdatePlayerStatistics(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRecord(int coins) {
  statistics_.UpdatePlayerStatisticsRecord(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRecordInMatch(int coins) {
  statistics_.UpdatePlayerStatisticsRecordInMatch(coins);
}

void PlayFabLogin::UpdatePlayerStatisticsRookie(int coins) {
  statistics_.UpdatePlayerStatisticsRookie(coins);
}

// The report is written on whatever screen is open; whether the player sees a message is left to
// the panels.
void PlayFabLogin::OnPlayFabError(const PlayFabError& error) {
  LogReport(error);
  panels_.ShowRefusal(error);
}

std::optional<std::string> PlayFabLogin::VersionPanelText() const {
  return panels_.VersionPanelText();
}

bool PlayFabLogin::NamePanelShown() const {
  return panels_.NamePanelShown();
}

void PlayFabLogin::RefreshWords() {
  panels_.RefreshWords();
}

}  // namespace torchward
