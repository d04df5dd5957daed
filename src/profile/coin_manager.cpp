/*
 * Keeps two sets of numbers: counters for the current run, held in the object, and stored totals
 * in the shared user settings. AddCoins and AddGems touch only the counters, the ModifyUser
 * methods change the totals and save, and SaveCoins moves the counters into the totals. All sums
 * go through AddSaturated.
 */
#include "profile/coin_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/enemy_repository.h"
#include "profile/profile_events.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

// Addition that saturates instead of overflowing: a wallet never wraps round to a debt.
std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  // Two 32-bit values always fit in a 64-bit sum, so the clamp sees the true result: 2147483647 +
  // 1 stays 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

void CoinManager::Awake() {
  Coins = 0;
  Gems = 0;
}

void CoinManager::AddCoins(int value) {
  Coins = AddSaturated(Coins, value);
}

void CoinManager::AddGems(int value) {
  Gems = AddSaturated(Gems, value);
}

void CoinManager::ModifyUserCoins(int coinValue) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  // A negative value spends; only the 32-bit range is enforced here, not a floor of zero.
  holder.UserData.coins = AddSaturated(holder.UserData.coins, coinValue);
  holder.Save();
}

void CoinManager::ModifyUserGems(int GemValue) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  holder.UserData.gems = AddSaturated(holder.UserData.gems, GemValue);
  holder.Save();
}

void CoinManager::SaveCoins() {
  torchward::UserData& profile = UserSettingsRepository::Instance().UserData;
  // A run without coins leaves coinsLastRound at its earlier value and announces nothing.
  if (Coins != 0) {
    profile.coinsLastRound = Coins;
    profile.coins = AddSaturated(profile.coins, Coins);
    const bool everyEnemyUnlocked = EnemyRepository::Instance().PlayerOwnsEveryEnemy();
    if (const ProfileEvents* events = CurrentProfileEvents(); events && events->runCoinsBanked) {
      events->runCoinsBanked(Coins, everyEnemyUnlocked);
    }
    // Zeroing makes a repeated call harmless: 30 coins turn 100 into 130 once.
    Coins = 0;
  }
  if (Gems != 0) {
    profile.gems = AddSaturated(profile.gems, Gems);
    Gems = 0;
  }
}

int CoinManager::GetUserDataCoins() const {
  return UserSettingsRepository::Instance().UserData.coins;
}

int CoinManager::GetUserDataGems() const {
  return UserSettingsRepository::Instance().UserData.gems;
}

int CoinManager::GetCoinsLastRound() const {
  return UserSettingsRepository::Instance().UserData.coinsLastRound;
}

}  // namespace torchward
