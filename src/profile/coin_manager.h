#pragma once

#include <cstdint>

#include "engine/singleton.h"

namespace torchward {

// The wallet. The run counters (Coins, Gems) count what the hero gathers in one run and reach
// the profile only when the run ends (SaveCoins); the profile's coins and gems are the wallet
// between runs, and every change to them is saved at once. Made anew on every screen. It only
// keeps numbers: the screens own the labels that show them.
class CoinManager : public engine::Singleton<CoinManager> {
 public:
  std::int32_t Coins = 0;
  std::int32_t Gems = 0;

  void AddCoins(int value);
  void AddGems(int value);
  // Changes the stored wallet and saves; the caller has checked the price.
  void ModifyUserCoins(int coinValue);
  void ModifyUserGems(int GemValue);
  // Moves the run counters into the profile and announces the run's coins for the
  // leaderboards (without saving: the caller saves right after).
  void SaveCoins();

  int GetUserDataCoins() const;
  int GetUserDataGems() const;
  int GetCurrentCoins() const { return Coins; }
  int GetCurrentGems() const { return Gems; }
  int GetCoinsLastRound() const;

 protected:
  void Awake() override;
};

}  // namespace torchward
