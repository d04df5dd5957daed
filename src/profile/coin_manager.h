#pragma once

#include <cstdint>

#include "engine/color.h"
#include "engine/life_token.h"
#include "engine/singleton.h"
#include "engine/ui/label.h"

namespace torchward {

// The wallet. The run counters (Coins, Gems) count what the hero gathers in one run and reach
// the profile only when the run ends (SaveCoins); the profile's coins and gems are the wallet
// between runs, and every change to them is saved at once. Made anew on every screen.
class CoinManager : public engine::Singleton<CoinManager> {
 public:
  std::int32_t Coins = 0;
  std::int32_t Gems = 0;

  // The screen's wallet labels, when its layout has them.
  void SetCoinText(engine::Label* label);
  void SetGemText(engine::Label* label);

  void AddCoins(int value);
  void AddGems(int value);
  void UpdateCoinText(int value, engine::Color color);
  void UpdateGemText(int value, engine::Color color);
  // Changes the stored wallet and saves; the caller has checked the price.
  void ModifyUserCoins(int coinValue);
  void ModifyUserGems(int GemValue);
  // Moves the run counters into the profile and posts the run's coins (without saving: the
  // caller saves right after).
  void SaveCoins();

  int GetUserDataCoins() const;
  int GetUserDataGems() const;
  int GetCurrentCoins() const { return Coins; }
  int GetCurrentGems() const { return Gems; }
  int GetCoinsLastRound() const;

 protected:
  void Awake() override;

 private:
  engine::WeakRef<engine::Label> _coinText;
  engine::WeakRef<engine::Label> _gemText;
};

}  // namespace torchward
