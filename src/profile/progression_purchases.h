#pragma once

#include <string>

namespace torchward {

class CoinManager;
class UserSettingsRepository;

// Pays for what the screens between runs sell and records it: hero upgrades (a hero's first
// one buys it) in coins or gems, and bestiary unlocks in coins. The price is checked against
// the stored wallet, and an amount equal to it is enough; too little money changes nothing.
// A paid purchase saves twice, once for the payment and once for what it bought. Taking gems
// from the backend's balance is the caller's part, once the local payment went through.
class ProgressionPurchases {
 public:
  enum class Currency { kCoins, kGems };

  ProgressionPurchases(CoinManager& wallet, UserSettingsRepository& holder)
      : wallet_(wallet), holder_(holder) {}

  // Returns whether it was paid (and recorded).
  bool UpgradeHero(const std::string& heroName, int price, Currency currency);
  bool UnlockWeapon(const std::string& weaponName, int price);
  bool UnlockEnemy(const std::string& enemyName, int price);

  // Whether the stored wallet holds at least `price` of the currency.
  bool CanAfford(int price, Currency currency) const;

 private:
  bool Pay(int price, Currency currency);

  CoinManager& wallet_;
  UserSettingsRepository& holder_;
};

}  // namespace torchward
