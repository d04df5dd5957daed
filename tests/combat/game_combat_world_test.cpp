// The combat rules on a real board through the run screen's world: the area weapon that hits
// every enemy around the hero, and what the player hears, sees and gains from a fight.
#include "combat/game_combat_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "combat/board_test_support.h"
#include "combat/combat_engine.h"
#include "combat/recording_combat_world.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "profile/coin_manager.h"
#include "services/audio_manager.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::Arm;

// The tests call BattleEntities directly instead of pressing keys, so health, texts, sounds and
// slashes are checked as soon as it returns. Wobble is the helper that lets frames pass.
class GameCombatWorldTest : public ::testing::Test {
 protected:
  // Where the live slash effects of that kind are, in the order they appeared.
  std::vector<engine::Vec2> Slashes(const char* effect) {
    std::vector<engine::Vec2> places;
    for (const auto& node : game.runtime.ActiveScene().Root().Children()) {
      // Nodes already marked destroyed are left out, so an effect that has ended does not count as
      // a slash.
      if (!node->IsDestroyed() && node->Name() == effect) {
        places.push_back(node->WorldPosition().XY());
      }
    }
    return places;
  }
  static engine::Vec2 Over(const Card& card) { return card.GetNode().WorldPosition().XY(); }

  // How far the card's picture strays from its place over the next few frames.
  float Wobble(const Card& card) {
    // The resting place is read at the call, so the picture must not have moved yet. The furthest
    // stray is kept because a shake can pass back through its rest. Six frames go by, so a second
    // call watches the six after them.
    const engine::Node* picture = card.GetNode().FindChild("EntitySprite");
    const engine::Vec3 rest = picture->LocalPosition();
    float furthest = 0;
    for (int frame = 0; frame < 6; ++frame) {
      game.Frame();
      const engine::Vec3 now = picture->LocalPosition();
      furthest = std::max(furthest, std::hypot(now.x - rest.x, now.y - rest.y));
    }
    return furthest;
  }

  // Members are built in this order and torn down in reverse, so the game's runtime exists before
  // the board and outlives it.
  testing::GameFixture game;
  testing::TestBoard board;
  GameCombatWorld world;
};

TEST_F(GameCombatWorldTest, AnAreaWeaponHitsTheFoughtEnemyTwiceAndItsNeighbourOnce) {
  board.hero.AddWeapon(Arm("Big Hammer", 4, "AreaDamage", "hammer"));
  Card& foughtCard = board.At(1, 2);
  Card& otherCard = board.At(0, 1);
  Enemy& fought = board.PutEnemy(foughtCard, 6, "Goblin");
  Enemy& other = board.PutEnemy(otherCard, 3, "Rat");

  CombatEngine::BattleEntities(board.hero, fought, world);

  // The area takes 4 off the fought goblin's 6, and the weapon's own blow takes the remaining 2,
  // stopping at 0. The neighbour's 3 is gone after the area hit alone.
  EXPECT_EQ(fought.Health, 0);
  EXPECT_EQ(other.Health, 0);
  EXPECT_TRUE(other.isDamaged);
  EXPECT_FALSE(board.hero.Weapon.has_value());
  EXPECT_EQ(board.HeroCard().DamageText(), "");
  EXPECT_EQ(foughtCard.HealthText(), "");
  // The area's slashes, then the weapon's own.
  EXPECT_EQ(Slashes("SlashEffect"),
            (std::vector<engine::Vec2>{Over(foughtCard), Over(otherCard), Over(foughtCard)}));
  EXPECT_TRUE(AudioManager::Instance().LastPlayed().starts_with("hammer"));
}

TEST_F(GameCombatWorldTest, AFireWeaponScorchesTheEnemysNeighboursButNotTheHero) {
  board.hero.AddWeapon(Arm("Red Staff", 8, "AreaFire", "staff"));
  Card& foughtCard = board.At(1, 2);
  Enemy& fought = board.PutEnemy(foughtCard, 20, "Goblin");
  Enemy& above = board.PutEnemy(board.At(0, 2), 9, "Bat");
  Enemy& notNext = board.PutEnemy(board.At(1, 0), 9, "Far");

  CombatEngine::BattleEntities(board.hero, fought, world);

  // The staff's full 8 lands on the fought goblin, 20 to 12. The scorch takes 2 from the card
  // beside it, 9 to 7, while (1, 0) is two cards away from (1, 2) and keeps its 9.
  EXPECT_EQ(fought.Health, 12);
  EXPECT_EQ(above.Health, 7);
  EXPECT_EQ(notNext.Health, 9);
  EXPECT_EQ(board.hero.Health, 10);
  // The scorch above, then the staff's own fire slash; no plain slash at all.
  EXPECT_EQ(Slashes("SlashFireEffect"),
            (std::vector<engine::Vec2>{Over(board.At(0, 2)), Over(foughtCard)}));
  EXPECT_TRUE(Slashes("SlashEffect").empty());
}

TEST_F(GameCombatWorldTest, AChestFightIsHeardAndLogged) {
  Enemy& chest = board.PutEnemy(board.At(1, 2), 3, "Chest");

  CombatEngine::BattleEntities(board.hero, chest, world);

  EXPECT_EQ(chest.Health, 2);
  EXPECT_TRUE(game.log.Contains("Chest fight"));
  EXPECT_EQ(game.log.Texts(engine::LogLevel::kPlain).back(), "Chest fight");
  const AudioManager& audio = AudioManager::Instance();
  EXPECT_TRUE(audio.LastPlayed().starts_with("chest")) << audio.LastPlayed();
  // The pitch is checked against a range, not one value, so the test does not depend on which
  // pitch within it was played.
  EXPECT_GE(audio.LastPitch(), 0.85f);
  EXPECT_LE(audio.LastPitch(), 1.1f);
}

TEST_F(GameCombatWorldTest, AGoldWeaponFillsTheRunsCoinCounter) {
  board.hero.AddWeapon(Arm("Gold Sword", 4, "Gold", "sword"));
  // Starting from 10 instead of 0 shows that the weapon's 4 is added to the counter and does not
  // replace it: 10 + 4 = 14.
  CoinManager::Instance().Coins = 10;
  Enemy& enemy = board.PutEnemy(board.At(1, 2), 6, "Goblin");

  CombatEngine::BattleEntities(board.hero, enemy, world);

  EXPECT_EQ(CoinManager::Instance().Coins, 14);
}

TEST_F(GameCombatWorldTest, ASkeletonShakesOffABlade) {
  board.hero.AddWeapon(Arm("Sword", 3, "", "sword"));
  Card& card = board.At(1, 2);
  Enemy& skeleton = board.PutEnemy(card, 5, "Bones", "Skeleton");

  CombatEngine::BattleEntities(board.hero, skeleton, world);

  // A blow that counted would leave 5 - 3 = 2. The full 5 shows that the sword did nothing, and
  // the shaking card is what the player sees of it.
  EXPECT_EQ(skeleton.Health, 5);
  EXPECT_GT(Wobble(card), 0.5f);
  EXPECT_EQ(Wobble(board.HeroCard()), 0.0f);
}

TEST_F(GameCombatWorldTest, ALastStandTakesItsWeaponFromTheCatalogue) {
  board.hero.Effect = "NecroRage";
  board.hero.Health = 5;
  Enemy& enemy = board.PutEnemy(board.At(1, 2), 3, "Goblin");

  CombatEngine::BattleEntities(board.hero, enemy, world);

  // The test gives the hero no weapon, so the one in its hand after the fight came with the stand
  // and is not worn out by that fight. The single slash lies over the hero's card, with none over
  // the goblin.
  ASSERT_TRUE(board.hero.Weapon.has_value());
  EXPECT_EQ(board.hero.Weapon->name, "Necro axe");
  EXPECT_EQ(board.hero.Weapon->value, 5);
  EXPECT_EQ(board.HeroCard().DamageText(), "5");
  EXPECT_EQ(Slashes("SlashEffect"), std::vector<engine::Vec2>{Over(board.HeroCard())});
  // The rage is shown on the hero's own card.
  EXPECT_GT(Wobble(board.HeroCard()), 0.5f);
}

}  // namespace
}  // namespace torchward
