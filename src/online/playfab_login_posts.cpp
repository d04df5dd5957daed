/*
 * Sends the player's currency changes to the backend and keeps for later those that cannot go now.
 * MoveCurrency is the one path for a new change: it sends it at once when the route allows its
 * account, otherwise it stores it in Owed(). SendOwedMovesThen later takes those stored moves out
 * for a signed-in account and sends them together, then hands control to its continuation. A
 * failure that KeepsStatisticPost accepts puts a move back in the store. The statistic methods
 * just forward to statistics_.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "online/account_words.h"
#include "online/pending_backend_calls.h"
#include "online/playfab_login.h"
#include "online/playfab_login_support.h"
#include "online/profile_lineage.h"
#include "services/client_api.h"

// The currency moves and the statistic posts of a finished run, and the calls owed for them.
namespace torchward {

using playfab_login_support::LogReport;
using playfab_login_support::OnError;
using playfab_login_support::Owed;
using playfab_login_support::Profile;

void PlayFabLogin::SendOwedMovesThen(const std::string& account, std::function<void()> next) {
  ClientApi* api = link_.Api();
  // Without an API, a login or an account name the store is not touched and the list stays empty,
  // so next still runs and the sign-in goes on.
  const std::vector<PendingCurrencyMove> moves =
      api != nullptr && api->IsClientLoggedIn() && !account.empty()
          ? Owed().TakeMoves(route_.OwedTo(account))
          : std::vector<PendingCurrencyMove>();
  if (moves.empty()) {
    next();
    return;
  }
  // The answers share this counter, set to the full number before the first call goes out. With
  // three moves it falls 3, 2, 1, 0, and next runs once, on the third answer, whatever order they
  // arrive in.
  auto left = std::make_shared<std::size_t>(moves.size());
  auto answered = [left, next = std::move(next)] {
    if (--*left == 0) {
      next();
    }
  };
  for (const PendingCurrencyMove& move : moves) {
    auto onFailure = [move, answered](const PlayFabError& error) {
      LogReport(error);
      // TakeMoves already took the move out, so a failure not kept here ends it. The re-adding
      // comes before answered(), so the store is up to date when next runs.
      if (KeepsStatisticPost(error)) {
        Owed().AddMove(move);
      }
      answered();
    };
    auto onMoved = [answered](const ModifyUserVirtualCurrencyResult&) { answered(); };
    if (move.amount >= 0) {
      api->AddUserVirtualCurrency({move.currency, move.amount}, onMoved, onFailure);
    } else {
      // The sign picks the call and the amount sent is positive: -30 becomes a subtraction of 30,
      // while 0 goes as an addition.
      api->SubtractUserVirtualCurrency({move.currency, -move.amount}, onMoved, onFailure);
    }
  }
}

void PlayFabLogin::MoveCurrency(const std::string& currency, int amount,
                                std::function<void()> onMoved) {
  ClientApi* api = link_.ApiTo("change the balance of " + currency + " on");
  if (api == nullptr) {
    return;
  }
  // A move made offline, or for an account not signed in now, is the account's: it waits for
  // its next sign-in, which sends it before the balance is read, so that read cannot undo it.
  const PendingCurrencyMove move{currency, amount, route_.PlayAccount()};
  if (!route_.CanSendFor(move.account)) {
    Owed().AddMove(move);
    engine::Log::Plain("The change of " + currency + " waits for the next sign-in");
    return;
  }
  auto onSuccess = [onMoved = std::move(onMoved)](const ModifyUserVirtualCurrencyResult&) {
    onMoved();
  };
  // Holds its own copy of the move, account included, because the answer comes after this method
  // returned and must be owed to the account that made the change.
  auto onFailure = [move](const PlayFabError& error) {
    if (KeepsStatisticPost(error)) {
      Owed().AddMove(move);
    }
    OnError(error);
  };
  if (amount >= 0) {
    api->AddUserVirtualCurrency({currency, amount}, onSuccess, onFailure);
  } else {
    api->SubtractUserVirtualCurrency({currency, -amount}, onSuccess, onFailure);
  }
}

void PlayFabLogin::BuyHeroGems(int cost) {
  MoveCurrency("GM", -cost, [] { engine::Log::Plain("Hero bought"); });
}

void PlayFabLogin::AddGems(int amount) {
  MoveCurrency("GM", amount, [amount] {
    PlayFabLogin& login = PlayFabLogin::Instance();
    // Checked when the answer arrives, on the instance live by then, since the panels are written
    // only while the menu is open.
    if (!login.Link().MenuIsOpen()) {
      return;
    }
    login.Panels().WritePopUp("+" + std::to_string(amount) + " " +
                              InLanguage(account_words::kGems, Profile().UserData.language));
    login.GetCurrencys(false);
  });
}

void PlayFabLogin::SubstractDV(int amount) {
  MoveCurrency("DV", -amount, [] { PlayFabLogin::Instance().GetCurrencys(false); });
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

}  // namespace torchward
