// The area attacks on a real board: which neighbours are struck and in what order, the edge of
// the board, what is passed over (non-enemies, chests, the spared card), "Sibastian", and the
// damaged mark that lets the hurt enemies react.
#include "combat/area_attacks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/card_template.h"
#include "board/enemy.h"
#include "board/item.h"
#include "board/weapon.h"
#include "combat/board_test_support.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

constexpr const char* kPlain = "SlashEffect";
constexpr const char* kFire = "SlashFireEffect";

class AreaAttacksTest : public ::testing::Test {
 protected:
  // The names of the cards under the live slash effects of that kind, in the order they
  // appeared ("?" for an effect over no card).
  std::vector<std::string> Slashed(const char* effect) {
    std::vector<std::string> names;
    for (const auto& node : game.runtime.ActiveScene().Root().Children()) {
      if (node->IsDestroyed() || node->Name() != effect) {
        continue;
      }
      std::string name = "?";
      for (Card* card : CardRepository::Instance().GetCards()) {
        if (card->GetNode().WorldPosition().XY() == node->WorldPosition().XY()) {
          name = card->Name;
        }
      }
      names.push_back(name);
    }
    return names;
  }

  // The four neighbours of the hero, each holding an enemy named after its side.
  void SurroundHero(int health) {
    east = &board.PutEnemy(board.At(1, 2), health, "East");
    west = &board.PutEnemy(board.At(1, 0), health, "West");
    south = &board.PutEnemy(board.At(2, 1), health, "South");
    north = &board.PutEnemy(board.At(0, 1), health, "North");
  }

  testing::GameFixture game;
  testing::TestBoard board;
  Enemy* east = nullptr;
  Enemy* west = nullptr;
  Enemy* south = nullptr;
  Enemy* north = nullptr;
};

TEST_F(AreaAttacksTest, EveryNeighbourIsStruckRightLeftBelowAboveAndMarkedDamaged) {
  SurroundHero(5);
  Enemy& corner = board.PutEnemy(board.At(0, 0), 5, "Corner");

  AreaDamage(board.hero, 3);

  for (Enemy* enemy : {east, west, south, north}) {
    SCOPED_TRACE(enemy->Name);
    EXPECT_EQ(enemy->Health, 2);
    EXPECT_TRUE(enemy->isDamaged);
    EXPECT_EQ(enemy->GetCard()->HealthText(), "2");
  }
  EXPECT_EQ(corner.Health, 5);
  EXPECT_FALSE(corner.isDamaged);
  EXPECT_EQ(board.hero.Health, 10);
  EXPECT_EQ(Slashed(kPlain), (std::vector<std::string>{"East", "West", "South", "North"}));
  EXPECT_TRUE(Slashed(kFire).empty());
}

TEST_F(AreaAttacksTest, FireStrikesInTheSameOrderWithFireSlashes) {
  SurroundHero(5);

  AreaFireDamage(board.hero, 4, nullptr);

  for (Enemy* enemy : {east, west, south, north}) {
    SCOPED_TRACE(enemy->Name);
    EXPECT_EQ(enemy->Health, 1);
    EXPECT_TRUE(enemy->isDamaged);
  }
  EXPECT_EQ(Slashed(kFire), (std::vector<std::string>{"East", "West", "South", "North"}));
  EXPECT_TRUE(Slashed(kPlain).empty());
}

// Both attacks, by the name of the effect they show.
struct Attack {
  const char* slash;
  std::function<void(const Pawn&, int)> strike;
};

std::vector<Attack> BothAttacks() {
  return {{kPlain, [](const Pawn& centre, int value) { AreaDamage(centre, value); }},
          {kFire, [](const Pawn& centre, int value) { AreaFireDamage(centre, value, nullptr); }}};
}

TEST_F(AreaAttacksTest, AtTheEdgeOfTheBoardTheMissingNeighboursAreSkipped) {
  Enemy& centre = board.PutEnemy(board.At(0, 0), 9, "Centre");
  Enemy& right = board.PutEnemy(board.At(0, 1), 9, "Right");
  Enemy& below = board.PutEnemy(board.At(1, 0), 9, "Below");

  for (const Attack& attack : BothAttacks()) {
    SCOPED_TRACE(attack.slash);
    attack.strike(centre, 2);
    EXPECT_EQ(Slashed(attack.slash), (std::vector<std::string>{"Right", "Below"}));
  }
  EXPECT_EQ(right.Health, 5);
  EXPECT_EQ(below.Health, 5);
  EXPECT_EQ(centre.Health, 9);
  EXPECT_FALSE(centre.isDamaged);
}

TEST_F(AreaAttacksTest, ChestsAndWhatIsNoEnemyArePassedOverAndSibastianOnlyShowsTheSlash) {
  for (const Attack& attack : BothAttacks()) {
    SCOPED_TRACE(attack.slash);
    Enemy& chest = board.PutEnemy(board.At(1, 2), 3, "Chest");
    Enemy& sibastian = board.PutEnemy(board.At(1, 0), 5, "Sibastian");
    Enemy& goblin = board.PutEnemy(board.At(0, 1), 6, "Goblin");
    Item& potion = board.PutItem(board.At(2, 1), 4, "Potion", "Heal");
    Weapon& sword = board.PutWeapon(board.At(0, 0), 3, "Sword");

    attack.strike(board.hero, 2);

    EXPECT_EQ(chest.Health, 3);
    EXPECT_FALSE(chest.isDamaged);
    EXPECT_EQ(sibastian.Health, 5);
    EXPECT_FALSE(sibastian.isDamaged);
    EXPECT_EQ(goblin.Health, 4);
    EXPECT_TRUE(goblin.isDamaged);
    EXPECT_EQ(potion.Value, 4);
    EXPECT_EQ(sword.Damage, 3);
    EXPECT_EQ(board.hero.Health, 10);
    EXPECT_EQ(Slashed(attack.slash), (std::vector<std::string>{"Sibastian", "Goblin"}));

    for (Card* card : {&board.At(1, 2), &board.At(1, 0), &board.At(0, 1), &board.At(2, 1)}) {
      card->ResetCard();
    }
    // Let the slashes of this attack run out before the next.
    game.runtime.StepFrames(60);
  }
}

TEST_F(AreaAttacksTest, FireSparesTheCardAtTheGivenPlace) {
  SurroundHero(5);
  // Not a card of the board: the place is what counts.
  engine::Node& stray = game.runtime.ActiveScene().Instantiate(CardTemplate(), board.node);
  Card& elsewhere = *stray.GetComponent<Card>();
  elsewhere.MapPosition = board.At(2, 1).MapPosition;

  AreaFireDamage(board.hero, 3, &elsewhere);

  EXPECT_EQ(south->Health, 5);
  EXPECT_FALSE(south->isDamaged);
  for (Enemy* enemy : {east, west, north}) {
    EXPECT_EQ(enemy->Health, 2) << enemy->Name;
  }
  EXPECT_EQ(Slashed(kFire), (std::vector<std::string>{"East", "West", "North"}));
}

TEST_F(AreaAttacksTest, AStrikeMarksEvenADeadOrUnhurtEnemyDamaged) {
  Enemy& dead = board.PutEnemy(board.At(1, 2), 1, "Dead");
  dead.Health = 0;
  Enemy& untouched = board.PutEnemy(board.At(1, 0), 4, "Untouched");

  AreaDamage(board.hero, 0);

  EXPECT_EQ(dead.Health, 0);
  EXPECT_TRUE(dead.isDamaged);
  EXPECT_EQ(untouched.Health, 4);
  EXPECT_TRUE(untouched.isDamaged);
}

TEST_F(AreaAttacksTest, APawnWithoutACardIsNowhereAndHitsNothing) {
  // Off the board a pawn reads as standing at the origin, whose neighbours these are.
  Enemy& right = board.PutEnemy(board.At(0, 1), 5, "Right");
  Enemy& below = board.PutEnemy(board.At(1, 0), 5, "Below");
  Enemy drifter;

  AreaDamage(drifter, 3);
  AreaFireDamage(drifter, 3, nullptr);

  EXPECT_EQ(right.Health, 5);
  EXPECT_EQ(below.Health, 5);
  EXPECT_TRUE(Slashed(kPlain).empty());
  EXPECT_TRUE(Slashed(kFire).empty());
}

}  // namespace
}  // namespace torchward
