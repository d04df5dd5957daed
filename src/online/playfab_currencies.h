#pragma once

#include <functional>
#include <string>

namespace torchward {

class BackendLink;
class LoginPanelTexts;
class PlayAccountRoute;
struct GetUserInventoryResult;

// The two currencies on the backend: the balances read (the daily video count kept for every
// screen, the gems put into the profile) and the moves of gems ("GM") and daily videos ("DV").
// A move made offline, or for an account not signed in now, is the account's: it waits for its
// next sign-in, which sends it before the balance is read, so that read cannot undo it.
class PlayFabCurrencies {
 public:
  PlayFabCurrencies(const BackendLink& link, const LoginPanelTexts& panels,
                    const PlayAccountRoute& route)
      : link_(link), panels_(panels), route_(route) {}

  // The last "DV" (daily videos) balance read, shared by every screen; 0 until one is read.
  static inline int dailyVideoCount = 0;

  // Reads the balances: the daily video count is kept (and the menu's counter refreshed), and
  // the backend's gems overwrite the profile's, which is saved. With getUserData the remote
  // profile is read afterwards.
  void GetCurrencys(bool getUserData);
  // Takes `cost` gems for a hero paid in gems. The caller lowers the local count itself and
  // does not wait: a refusal goes to OnPlayFabError, and the next currency read puts the
  // backend's balance back into the profile.
  void BuyHeroGems(int cost);
  // Adds gems. On the menu the answer shows "+10 Gems" and reads the balances again.
  void AddGems(int amount);
  // Uses up daily videos; the answer reads the balances again.
  void SubstractDV(int amount);
  // Sends the currency moves owed to `account`, signed in now, then runs `next` once all are
  // answered, so that the balance read after them counts them.
  void SendOwedMovesThen(const std::string& account, std::function<void()> next);

 private:
  void ResultGetCurrencies(const GetUserInventoryResult& result, bool getUserData);
  void MoveCurrency(const std::string& currency, int amount, std::function<void()> onMoved);

  const BackendLink& link_;
  const LoginPanelTexts& panels_;
  const PlayAccountRoute& route_;
};

}  // namespace torchward
