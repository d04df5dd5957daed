// The difficulty curve: the tier from the run's coins, the weapon rarity rolled around it,
// and the random deviation of dealt values.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/rarity_engine.h"
#include "board/tier_engine.h"
#include "board/value_deviance_engine.h"
#include "content/enemy_repository.h"
#include "content/weapon_repository.h"
#include "engine/random.h"
#include "profile/coin_manager.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::ExpectShares;
using testing::GameFixture;
using testing::Tally;

using Shares = std::vector<std::pair<int, double>>;

// Each of low..high with the same share.
Shares Uniform(int low, int high) {
  Shares shares;
  for (int value = low; value <= high; ++value) {
    shares.emplace_back(value, 1.0 / (high - low + 1));
  }
  return shares;
}

class DifficultyTest : public ::testing::Test {
 protected:
  GameFixture game{ContentFixture("small")};
};

TEST_F(DifficultyTest, TheTierFollowsTheRunsCoinsInHundreds) {
  const std::pair<int, int> cases[] = {{0, 0},   {1, 0},   {99, 0},  {100, 1},   {199, 1},
                                       {200, 2}, {250, 2}, {999, 9}, {1000, 10}, {12345, 123}};
  const TierEngine& tiers = TierEngine::Instance();
  for (const auto& [coins, tier] : cases) {
    CoinManager::Instance().Coins = coins;
    EXPECT_EQ(tiers.GetCurrentTier(), tier) << coins << " coins";
    EXPECT_EQ(tiers.TierForCoins(coins), tier) << coins << " coins";
  }
  // Never stored: the next coins give the next tier at once.
  CoinManager::Instance().Coins = 0;
  CoinManager::Instance().AddCoins(150);
  EXPECT_EQ(tiers.GetCurrentTier(), 1);
}

TEST_F(DifficultyTest, EachRollGivesItsStepAroundTheTier) {
  const RarityEngine& rarity = RarityEngine::Instance();
  // roll -> step: 1 is one below, 2..4 the tier, 5..8 one above, 9 two above.
  const int steps[] = {-1, 0, 0, 0, 1, 1, 1, 1, 2};
  for (const int tier : {0, 3, 10}) {
    for (int roll = 1; roll <= 9; ++roll) {
      EXPECT_EQ(rarity.RarityForRoll(tier, roll), tier + steps[roll - 1])
          << "tier " << tier << " roll " << roll;
    }
  }
}

TEST_F(DifficultyTest, RaritiesAroundTheTierComeOutInNinths) {
  const RarityEngine& rarity = RarityEngine::Instance();
  testing::Rng().Seed(41);
  for (const auto& [coins, tier] : {std::pair{0, 0}, std::pair{250, 2}, std::pair{99, 0}}) {
    SCOPED_TRACE(std::to_string(coins) + " coins");
    CoinManager::Instance().Coins = coins;
    constexpr int kDraws = 18000;
    ExpectShares(Tally<int>(kDraws, [&] { return rarity.CalculateRarityByTier(); }), kDraws,
                 {{tier - 1, 1.0 / 9}, {tier, 3.0 / 9}, {tier + 1, 4.0 / 9}, {tier + 2, 1.0 / 9}});
  }
}

TEST_F(DifficultyTest, DevianceAddsAUniformDrawFromTheLimits) {
  struct Case {
    int amount;
    std::vector<int> limits;
    Shares shares;
  };
  const Case cases[] = {
      {10, {0, 0}, {{10, 1.0}}},
      {10, {-2, 2}, Uniform(8, 12)},
      {10, {3, 3}, {{13, 1.0}}},
      {5, {-1, 2}, Uniform(4, 7)},
      {0, {-5, -3}, Uniform(-5, -3)},
      // Further limits are ignored.
      {10, {0, 1, 99}, Uniform(10, 11)},
      // The sum stops at the edges of the range.
      {INT_MAX, {0, 5}, {{INT_MAX, 1.0}}},
      {INT_MIN, {-3, -1}, {{INT_MIN, 1.0}}},
  };
  const ValueDevianceEngine& deviance = ValueDevianceEngine::Instance();
  testing::Rng().Seed(42);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " " + ::testing::PrintToString(c.limits));
    constexpr int kDraws = 5000;
    ExpectShares(Tally<int>(kDraws, [&] { return deviance.CalculateDeviance(c.amount, c.limits); }),
                 kDraws, c.shares);
  }
}

// Content loading refuses such limits; should a record slip through, the value is dealt
// without deviation rather than as nonsense.
TEST_F(DifficultyTest, MissingOrReversedLimitsKeepTheAmount) {
  const ValueDevianceEngine& deviance = ValueDevianceEngine::Instance();
  testing::Rng().Seed(43);
  for (const std::vector<int>& limits :
       {std::vector<int>{}, std::vector<int>{4}, std::vector<int>{3, 1}, std::vector<int>{0, -1}}) {
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(deviance.CalculateDeviance(10, limits), 10) << ::testing::PrintToString(limits);
    }
  }
}

// An enemy record's own limits, as card generation passes them.
TEST_F(DifficultyTest, AnEnemysHealthDeviatesWithinItsRecord) {
  UserSettingsRepository::Instance().UserData.enemiesBought = {"Minotaur"};
  EnemyRepository::Instance().FillEnemiesPlayerList();
  const EnemyRecord minotaur = EnemyRepository::Instance().GetEnemyByName("Minotaur");
  testing::Rng().Seed(44);
  constexpr int kDraws = 4000;
  ExpectShares(Tally<int>(kDraws,
                          [&] {
                            return ValueDevianceEngine::Instance().CalculateDeviance(
                                minotaur->health, minotaur->healthDeviance);
                          }),
               kDraws, Uniform(12, 15));
}

// Through the rarity roll at tier 0 (rarities -1, 0, 1, 2 with 1, 3, 4 and 1 in 9) over the
// fresh unlocks: the sword gets 1/9 + 1/6 + 2/9 + 1/27, the dagger 1/6 + 2/9 + 1/27, the
// heavy sword 1/27, the red staff (rarity 3) nothing.
TEST_F(DifficultyTest, TheWeaponDrawAtTierZeroFollowsTheRarityRoll) {
  WeaponRepository& weapons = WeaponRepository::Instance();
  UserSettingsRepository::Instance();
  ASSERT_EQ(CoinManager::Instance().GetCurrentCoins(), 0);
  testing::Rng().Seed(23);
  constexpr int kDraws = 27000;
  ExpectShares(Tally<std::string>(kDraws,
                                  [&] {
                                    return weapons
                                        .GetWeaponByTierWeight(
                                            RarityEngine::Instance().CalculateRarityByTier(), {},
                                            testing::Rng())
                                        .name;
                                  }),
               kDraws, {{"Sword", 29.0 / 54}, {"Dagger", 23.0 / 54}, {"Heavy sword", 2.0 / 54}});
}

}  // namespace
}  // namespace torchward
