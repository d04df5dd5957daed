/*
 * Each purchase goes through Pay, which compares the price with the stored balance and passes the
 * negated price to the wallet only when the balance suffices. The holder records the hero, weapon
 * or enemy only after Pay has returned true, so a refused purchase leaves no record.
 */
#include "profile/progression_purchases.h"

#include <algorithm>
#include <cstdint>

#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

// The payment's change to the wallet; a damaged content price must not overflow it.
int Negated(int price) {
  // The price is negated in 64 bits because INT32_MIN has no positive counterpart in 32: its
  // 2147483648 is cut to 2147483647, while a plain 250 becomes -250.
  return static_cast<int>(
      std::clamp<std::int64_t>(-static_cast<std::int64_t>(price), INT32_MIN, INT32_MAX));
}

}  // namespace

bool ProgressionPurchases::CanAfford(int price, Currency currency) const {
  const int stored =
      currency == Currency::kGems ? wallet_.GetUserDataGems() : wallet_.GetUserDataCoins();
  return stored >= price;
}

bool ProgressionPurchases::Pay(int price, Currency currency) {
  if (!CanAfford(price, currency)) {
    return false;
  }
  if (currency == Currency::kGems) {
    wallet_.ModifyUserGems(Negated(price));
  } else {
    wallet_.ModifyUserCoins(Negated(price));
  }
  return true;
}

bool ProgressionPurchases::UpgradeHero(const std::string& heroName, int price, Currency currency) {
  if (!Pay(price, currency)) {
    return false;
  }
  holder_.Upgrade(heroName);
  return true;
}

bool ProgressionPurchases::UnlockWeapon(const std::string& weaponName, int price) {
  if (!Pay(price, Currency::kCoins)) {
    return false;
  }
  holder_.BuyWeapon(weaponName);
  return true;
}

bool ProgressionPurchases::UnlockEnemy(const std::string& enemyName, int price) {
  if (!Pay(price, Currency::kCoins)) {
    return false;
  }
  holder_.BuyEnemy(enemyName);
  return true;
}

}  // namespace torchward
