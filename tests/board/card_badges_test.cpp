// The icons beside a card's numbers: each meaning (damage, health, coins, healing, the hurt of
// spikes) has its own icon and corner, an icon shows exactly while its number does, a chest's
// knocks show a lock rather than an enemy's heart, and the hero's card names its weapon.
#include "board/card_badges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/card.h"
#include "board/card_template.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/weapon.h"
#include "content/weapon_repository.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;

// gtest builds a new fixture for each test, so a card's state passes from step to step inside one
// test but not between tests.
class CardBadgesTest : public ::testing::Test {
 protected:
  // Instantiates the card template under the active scene's root and hands back the Card component
  // found on the new node. The fixture keeps a reference, not an owner.
  Card& NewCard() {
    engine::Node& node =
        game.runtime.ActiveScene().Instantiate(CardTemplate(), game.runtime.ActiveScene().Root());
    return *node.GetComponent<Card>();
  }
  // Where the value's number sits on the face.
  engine::Vec2 ValuePlace() {
    const engine::Vec3 at = card.GetNode().FindChild("ValueText")->LocalPosition();
    return {at.x, at.y};
  }

  // Must stay declared before card: members are initialised in declaration order, and NewCard
  // reads game.runtime.
  GameFixture game;
  Card& card = NewCard();
};

TEST_F(CardBadgesTest, EachItemValueTakesTheIconAndCornerOfWhatItMeans) {
  const struct {
    const char* effect;
    const char* icon;
    BadgePlace place;
  } cases[] = {
      {"Coin", "Sprites/UI/coin", badge_places::kCoins},
      {"Heal", "Sprites/UI/healing_icon", badge_places::kHealing},
      {"Spikes", "Sprites/UI/hurt_icon", badge_places::kDamage},
  };
  // The same card serves the three effects, so the reset at the top also proves that the previous
  // icon goes away.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.effect);
    card.ResetCard();
    EXPECT_FALSE(card.Badges().ValueIconShown()) << "an empty card shows no icon";
    auto item = std::make_unique<Item>();
    item->Init(4, "Thing", each.effect, "", card);
    card.Init(std::move(item));
    EXPECT_EQ(card.ValueText(), "4");
    EXPECT_TRUE(card.Badges().ValueIconShown());
    EXPECT_EQ(card.Badges().ValueIcon(), each.icon);
    // The number node itself has to move, so the place is read from the scene rather than from the
    // badges.
    EXPECT_EQ(ValuePlace(), each.place.number);
  }
  // A weapon gets its corner from its kind: its effect is empty here, yet it must land where
  // Spikes did.
  card.ResetCard();
  auto weapon = std::make_unique<Weapon>();
  weapon->Init(6, "Axe", "", "", "axe", card);
  card.Init(std::move(weapon));
  EXPECT_EQ(card.Badges().ValueIcon(), "Sprites/UI/damage_icon") << "a weapon's damage";
  EXPECT_EQ(ValuePlace(), badge_places::kDamage.number);
}

TEST_F(CardBadgesTest, TheFourMeaningsSitInFourDistinctCorners) {
  const BadgePlace places[] = {badge_places::kDamage, badge_places::kHealth, badge_places::kCoins,
                               badge_places::kHealing};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    // Starting at i + 1 compares each pair once, six pairs for four places, and skips a place
    // against itself.
    for (std::size_t j = i + 1; j < std::size(places); ++j) {
      EXPECT_NE(places[i].number, places[j].number) << i << " and " << j;
      EXPECT_NE(places[i].icon, places[j].icon) << i << " and " << j;
    }
  }
}

TEST_F(CardBadgesTest, AChestShowsALockWhereAnEnemyShowsAHeart) {
  auto chest = std::make_unique<Enemy>();
  // Health 1 with the name and type "Chest"; the goblin below differs in these, and the expected
  // icon changes with them.
  chest->Init(1, 0, "Chest", "", "Chest", card);
  card.Init(std::move(chest));
  EXPECT_TRUE(card.HeartShown()) << "the knocks still show";
  EXPECT_EQ(card.Badges().HealthIcon(), "Sprites/UI/lock_icon");
  card.ResetCard();
  auto goblin = std::make_unique<Enemy>();
  goblin->Init(4, 0, "Goblin", "", "Goblin", card);
  card.Init(std::move(goblin));
  EXPECT_EQ(card.Badges().HealthIcon(), "Sprites/UI/heart");
}

TEST_F(CardBadgesTest, TheHeroCardNamesTheWeaponInHandAndShowsItsDamageIcon) {
  Hero hero;
  hero.Init(10, "Knight", "", "", WeaponRepository::Instance().GetWeapon("Sword"), card);
  // The hero is passed without a move, unlike items, weapons and enemies. The later weapon changes
  // must reach the badges through this link, with no second Init.
  card.Init(hero);
  EXPECT_EQ(card.Badges().WeaponName(), "Sword");
  EXPECT_TRUE(card.Badges().DamageIconShown());
  hero.AddWeapon("Axe", "", 5, 1, "Sprites/Weapons/axe", "axe");
  EXPECT_EQ(card.Badges().WeaponName(), "Axe");
  hero.RemoveWeapon();
  EXPECT_EQ(card.Badges().WeaponName(), "") << "unarmed";
  EXPECT_FALSE(card.Badges().DamageIconShown());
  hero.AddWeapon(WeaponRepository::Instance().GetWeapon("Mace"));
  EXPECT_EQ(card.Badges().WeaponName(), "Mace");
  // The Mace is still in hand here, so the empty name comes from the reset and not from an unarmed
  // hero.
  card.ResetCard();
  EXPECT_EQ(card.Badges().WeaponName(), "");
}

}  // namespace
}  // namespace torchward
