/*
 * Checks the figures GainsOf and Worth give for a single step of the hero, without taking a turn.
 * Each case deals a fresh card above the hero, asks for the gains and compares them with numbers
 * worked out from the hero's health or damage. The hero is changed in place, so what a test sets
 * on it holds for the rest of that test.
 */
#include "sim/move_gains.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "engine/log.h"
#include "sim/sim_game.h"

namespace torchward::sim {
namespace {

// A dealt run whose hero's neighbour above is set by each case.
class MoveGainsTest : public ::testing::Test {
 protected:
  void SetUp() override { game.StartRun("Knight", 11); }

  Card& Above() { return *game.Neighbour({-1, 0}); }
  Card& PutEnemy(int health) {
    Card& card = Above();
    // The card already holds what the run or an earlier case dealt, so it is cleared before the
    // new content goes in.
    card.ResetCard();
    auto enemy = std::make_unique<Enemy>();
    enemy->Init(health, 0, "Goblin", "", "Goblin", card);
    card.Init(std::move(enemy));
    return card;
  }
  Card& PutWeapon(int damage) {
    Card& card = Above();
    card.ResetCard();
    auto weapon = std::make_unique<Weapon>();
    weapon->Init(damage, "Axe", "", "", "", card);
    card.Init(std::move(weapon));
    return card;
  }
  Hero& hero() { return game.Manager().GetHero(); }

  engine::LogCapture quiet;
  SimGame game;
};

TEST_F(MoveGainsTest, AFightIsReadOffTheGamesPreview) {
  hero().RemoveWeapon();
  hero().Health = 10;
  // With 10 health and no weapon, 3 leaves the hero alive, 10 ends both, so the enemy counts as
  // beaten by a dead hero, and 25 ends only the hero.
  const struct {
    int enemyHealth;
    bool alive;
    bool beaten;
  } cases[] = {{3, true, true}, {10, false, true}, {25, false, false}};
  for (const auto& c : cases) {
    const MoveGains gains = GainsOf(hero(), PutEnemy(c.enemyHealth), false);
    EXPECT_EQ(gains.heroAlive, c.alive) << c.enemyHealth;
    EXPECT_EQ(gains.enemyBeaten, c.beaten) << c.enemyHealth;
    if (c.alive) {
      EXPECT_EQ(gains.health, -c.enemyHealth) << "an unarmed hero takes the blows";
      EXPECT_EQ(gains.lootWorth, c.enemyHealth) << "loot is worth the enemy's health";
      EXPECT_GT(Worth(gains), Worth({.heroAlive = false}));
    } else {
      // Death outweighs the rest: taking the enemy along adds nothing to the worth.
      EXPECT_EQ(Worth(gains), Worth({.heroAlive = false}));
    }
  }
  EXPECT_EQ(hero().Health, 10) << "the preview leaves the hero as it was";
}

TEST_F(MoveGainsTest, AWeaponLeftLyingGainsNothing) {
  ASSERT_GT(hero().Damage(), 0) << "the hero starts armed";
  const Card& axe = PutWeapon(hero().Damage() + 4);
  EXPECT_TRUE(BetterWeapon(hero(), axe));
  const MoveGains taken = GainsOf(hero(), axe, true);
  // The gain is the difference to the weapon in hand, not the axe's whole damage.
  EXPECT_EQ(taken.damage, 4);
  EXPECT_TRUE(taken.heroAlive);
  const MoveGains left = GainsOf(hero(), axe, false);
  EXPECT_EQ(left.damage, 0);
  EXPECT_EQ(left.health, 0);
  EXPECT_LT(Worth(left), Worth(taken));
  // Equal damage is not better. This deals over the card that axe refers to, so axe no longer
  // shows the stronger weapon from here on.
  EXPECT_FALSE(BetterWeapon(hero(), PutWeapon(hero().Damage())));
  EXPECT_FALSE(BetterWeapon(hero(), PutEnemy(3)));

  // Unarmed, the game hands the hero any weapon it steps on: there is no leaving it.
  hero().RemoveWeapon();
  EXPECT_EQ(GainsOf(hero(), PutWeapon(7), false).damage, 7);
}

}  // namespace
}  // namespace torchward::sim
