#include "profile/coin_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/enemy_repository.h"
#include "online/playfab_login.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

// Addition that saturates instead of overflowing: a wallet never wraps round to a debt.
std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void ShowNumber(const engine::WeakRef<engine::Label>& label, int value) {
  if (engine::Label* text = label.Get()) {
    text->SetText(std::to_string(value));
  }
}

}  // namespace

void CoinManager::Awake() {
  Coins = 0;
  Gems = 0;
}

void CoinManager::SetCoinText(engine::Label* label) {
  _coinText = label != nullptr ? engine::MakeRef(*label) : engine::WeakRef<engine::Label>();
}

void CoinManager::SetGemText(engine::Label* label) {
  _gemText = label != nullptr ? engine::MakeRef(*label) : engine::WeakRef<engine::Label>();
}

void CoinManager::AddCoins(int value) {
  Coins = AddSaturated(Coins, value);
  UpdateCoinText(Coins, engine::Color::Yellow());
}

void CoinManager::AddGems(int value) {
  Gems = AddSaturated(Gems, value);
  UpdateGemText(Gems, engine::Color::Yellow());
}

void CoinManager::UpdateCoinText(int value, engine::Color /*color*/) {
  ShowNumber(_coinText, value);
}

void CoinManager::UpdateGemText(int value, engine::Color /*color*/) {
  ShowNumber(_gemText, value);
}

void CoinManager::ModifyUserCoins(int coinValue) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  holder.UserData.coins = AddSaturated(holder.UserData.coins, coinValue);
  holder.Save();
  UpdateCoinText(holder.UserData.coins,
                 coinValue < 0 ? engine::Color::Red() : engine::Color::Yellow());
}

void CoinManager::ModifyUserGems(int GemValue) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  holder.UserData.gems = AddSaturated(holder.UserData.gems, GemValue);
  holder.Save();
  UpdateGemText(holder.UserData.gems,
                GemValue < 0 ? engine::Color::Red() : engine::Color::Yellow());
}

void CoinManager::SaveCoins() {
  torchward::UserData& profile = UserSettingsRepository::Instance().UserData;
  if (Coins != 0) {
    profile.coinsLastRound = Coins;
    profile.coins = AddSaturated(profile.coins, Coins);
    const EnemyRepository& enemies = EnemyRepository::Instance();
    PlayFabLogin& login = PlayFabLogin::Instance();
    if (enemies.Enemies.size() == enemies.PlayerEnemies.size()) {
      login.UpdatePlayerStatistics(Coins);
      login.UpdatePlayerStatisticsRecord(Coins);
      login.UpdatePlayerStatisticsRecordInMatch(Coins);
    } else {
      login.UpdatePlayerStatisticsRookie(Coins);
    }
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
