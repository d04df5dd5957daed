/*
 * Reads the "GM" and "DV" balances and changes them by signed amounts. MoveCurrency ties each
 * change to an account, then sends it or puts it among the owed moves. After a sign-in,
 * SendOwedMovesThen takes out what that account is owed, sends it and runs the next step once all
 * answers are in. That order matters because a balance read overwrites the profile's gems, and
 * would drop a change the backend has not counted yet.
 */
#include "online/playfab_currencies.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "online/account_words.h"
#include "online/backend_link.h"
#include "online/login_panel_texts.h"
#include "online/pending_backend_calls.h"
#include "online/play_account_route.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "profile/user_settings_repository.h"
#include "services/client_api.h"

namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::OnError;
using playfab_login_support::Owed;
using playfab_login_support::Profile;

namespace {

// The answers may come after the screen changed: each reaches the currencies of the screen
// open then.
PlayFabCurrencies& Live() {
  return PlayFabLogin::Instance().Currencies();
}

// Adds a positive `amount` of `currency`, subtracts a negative one.
void SendMove(ClientApi& api, const std::string& currency, int amount,
              const ResultCallback<ModifyUserVirtualCurrencyResult>& onMoved,
              const ErrorCallback& onFailure) {
  if (amount >= 0) {
    api.AddUserVirtualCurrency({currency, amount}, onMoved, onFailure);
  } else {
    // The request takes a positive amount, so a move of -30 goes out as a subtraction of 30.
    api.SubtractUserVirtualCurrency({currency, -amount}, onMoved, onFailure);
  }
}

}  // namespace

void PlayFabCurrencies::GetCurrencys(bool getUserData) {
  ClientApi* api = link_.ApiTo("read the currencies from");
  if (api == nullptr) {
    return;
  }
  api->GetUserInventory(
      {},
      [getUserData](const GetUserInventoryResult& result) {
        Live().ResultGetCurrencies(result, getUserData);
      },
      OnError);
}

void PlayFabCurrencies::ResultGetCurrencies(const GetUserInventoryResult& result,
                                            bool getUserData) {
  const auto videos = result.VirtualCurrency.find("DV");
  // A missing "DV" counts as 0, while a missing "GM" below leaves the profile's gems untouched.
  dailyVideoCount = videos != result.VirtualCurrency.end() ? videos->second : 0;
  panels_.RefreshVideoCounter();
  // The backend's balance is the authority over the local gem count.
  if (const auto gems = result.VirtualCurrency.find("GM"); gems != result.VirtualCurrency.end()) {
    UserSettingsRepository& holder = Profile();
    holder.UserData.gems = gems->second;
    holder.Save();
  }
  // Runs after the save above, so the gems just read are in the profile before the remote copy is
  // asked for.
  if (getUserData) {
    PlayFabLogin::Instance().GetUserData();
  }
}

void PlayFabCurrencies::BuyHeroGems(int cost) {
  MoveCurrency("GM", -cost, [] { engine::Log::Plain("Hero bought"); });
}

void PlayFabCurrencies::AddGems(int amount) {
  MoveCurrency("GM", amount, [amount] {
    PlayFabCurrencies& live = Live();
    // When the answer comes on another screen there is no pop-up to write, and the balances are
    // not read again either.
    if (!live.link_.MenuIsOpen()) {
      return;
    }
    live.panels_.WritePopUp("+" + std::to_string(amount) + " " +
                            InLanguage(account_words::kGems, Profile().UserData.language));
    live.GetCurrencys(false);
  });
}

void PlayFabCurrencies::SubstractDV(int amount) {
  MoveCurrency("DV", -amount, [] { Live().GetCurrencys(false); });
}

// Without an api, a sign-in or an account name nothing is taken from the file, so the moves stay
// owed and `next` runs at once.
void PlayFabCurrencies::SendOwedMovesThen(const std::string& account, std::function<void()> next) {
  ClientApi* api = link_.Api();
  const std::vector<PendingCurrencyMove> moves =
      api != nullptr && api->IsClientLoggedIn() && !account.empty()
          ? Owed().TakeMoves(route_.OwedTo(account))
          : std::vector<PendingCurrencyMove>();
  if (moves.empty()) {
    next();
    return;
  }
  // Every callback shares this one counter. It starts at the full number before the first send, so
  // an early answer cannot run `next` too soon: with three moves it goes 3, 2, 1, 0 and the third
  // answer runs it.
  auto left = std::make_shared<std::size_t>(moves.size());
  auto answered = [left, next = std::move(next)] {
    if (--*left == 0) {
      next();
    }
  };
  for (const PendingCurrencyMove& move : moves) {
    auto onFailure = [move, answered](const PlayFabError& error) {
      LogReport(error);
      // TakeMoves already removed the move from the file, so it must be added back to be tried
      // again. That is done only when it surely was not delivered; otherwise the balance could
      // change twice.
      if (KeepsStatisticPost(error)) {
        Owed().AddMove(move);
      }
      // A failure counts as an answer too, or one failed move would hold back `next` for good.
      answered();
    };
    auto onMoved = [answered](const ModifyUserVirtualCurrencyResult&) { answered(); };
    SendMove(*api, move.currency, move.amount, onMoved, onFailure);
  }
}

void PlayFabCurrencies::MoveCurrency(const std::string& currency, int amount,
                                     std::function<void()> onMoved) {
  ClientApi* api = link_.ApiTo("change the balance of " + currency + " on");
  if (api == nullptr) {
    return;
  }
  // The account is fixed before sending, so a failure that comes late files the move under the
  // account that made it, whoever is signed in by then.
  const PendingCurrencyMove move{currency, amount, route_.PlayAccount()};
  // A move that waits here never runs its `onMoved`: no pop-up and no new balance read follow when
  // it is sent later.
  if (!route_.CanSendFor(move.account)) {
    Owed().AddMove(move);
    engine::Log::Plain("The change of " + currency + " waits for the next sign-in");
    return;
  }
  auto onSuccess = [onMoved = std::move(onMoved)](const ModifyUserVirtualCurrencyResult&) {
    onMoved();
  };
  auto onFailure = [move](const PlayFabError& error) {
    if (KeepsStatisticPost(error)) {
      Owed().AddMove(move);
    }
    OnError(error);
  };
  SendMove(*api, currency, amount, onSuccess, onFailure);
}

}  // namespace torchward
