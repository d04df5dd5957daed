// A card's numbers and pictures as the entities on it change, and the hero's and the enemies'
// health and weapon rules, on template cards in a scene.
#include "board/card.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/card_repository.h"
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

class CardTest : public ::testing::Test {
 protected:
  Card& NewCard() {
    engine::Node& node =
        game.runtime.ActiveScene().Instantiate(CardTemplate(), game.runtime.ActiveScene().Root());
    return *node.GetComponent<Card>();
  }
  // The number of running animations, used to tell whether a call started one.
  std::size_t Tweens() { return game.runtime.Tweens().ActiveCount(); }

  GameFixture game;
  // Must stay below the fixture: members are initialised in order of declaration, and this one is
  // created in the fixture's scene.
  Card& card = NewCard();
};

TEST_F(CardTest, HealthShowsOnlyChangesAndAtLeastOne) {
  card.SetHealth(3);
  EXPECT_EQ(card.HealthText(), "3");
  EXPECT_TRUE(card.HeartShown());
  // Lets the punch of the first change run out, so that the count taken next is a resting
  // baseline.
  game.runtime.StepFrames(70);
  const std::size_t idle = Tweens();
  card.SetHealth(3);
  EXPECT_EQ(Tweens(), idle) << "an unchanged value starts no punch";
  // Zero is stored as no health at all, which empties the label and hides the heart with it.
  card.SetHealth(0);
  EXPECT_FALSE(card.Health.has_value());
  EXPECT_EQ(card.HealthText(), "");
  EXPECT_FALSE(card.HeartShown());
  EXPECT_GT(Tweens(), idle) << "emptying the label punches it";
  EXPECT_FALSE(card.MaxHealth.has_value()) << "no operation gives a maximum";
}

// Damage and value treat zero differently. Zero damage becomes an empty optional with no text,
// while a value of zero is kept and printed; only nullopt clears a value.
TEST_F(CardTest, ZeroDamageIsHiddenButZeroValueIsShown) {
  card.SetDamage(0);
  EXPECT_FALSE(card.Damage.has_value());
  EXPECT_EQ(card.DamageText(), "");
  card.SetDamage(4);
  EXPECT_EQ(card.DamageText(), "4");
  card.SetValue(0);
  EXPECT_EQ(card.Value, 0);
  EXPECT_EQ(card.ValueText(), "0");
  card.SetValue(std::nullopt);
  EXPECT_EQ(card.ValueText(), "");
}

TEST_F(CardTest, AWeaponStopsTheIdleAnimationForGoodAndAResetEmptiesTheCard) {
  ASSERT_TRUE(card.HasIdleAnimation());
  auto weapon = std::make_unique<Weapon>();
  weapon->Init(5, "Axe", "", "Sprites/Weapons/axe", "axe", card);
  card.Init(std::move(weapon));
  EXPECT_EQ(card.GetEntity(), ActiveEntity::Weapon);
  EXPECT_EQ(card.ValueText(), "5");
  // A frame passes before the check, so the animation need not be gone inside Init itself.
  game.Frame();
  EXPECT_FALSE(card.HasIdleAnimation());

  // The reset drops the weapon, the entity kind and the name, and the same card is then dealt an
  // enemy. The lost idle animation is the one thing that neither step restores.
  card.ResetCard();
  EXPECT_EQ(card.GetEntity(), ActiveEntity::None);
  EXPECT_EQ(card.GetWeapon(), nullptr);
  EXPECT_EQ(card.Name, "");
  auto enemy = std::make_unique<Enemy>();
  enemy->Init(4, 0, "Goblin", "Sprites/Enemies/goblin", "Goblin", card);
  card.Init(std::move(enemy));
  game.Frame();
  EXPECT_FALSE(card.HasIdleAnimation()) << "nothing puts it back";
  EXPECT_EQ(card.HealthText(), "4");
}

TEST_F(CardTest, OnlyShakeIsAnEffectAndAVanishingCardTakesItsItemAlong) {
  EXPECT_EQ(card.PlayEffect("wobble"), nullptr);
  EXPECT_NE(card.PlayEffect("shake"), nullptr);
  auto item = std::make_unique<Item>();
  item->Init(3, "Coin", "Coin", "Sprites/Items/coin", card);
  card.Init(std::move(item));
  // Destruction is spread over several frames, so the card is watched through a weak reference
  // that turns null when it goes. It is alive after 6 frames and gone by the 14th.
  const engine::WeakRef<Card> ref = engine::MakeRef(card);
  card.DestroyCard();
  game.runtime.StepFrames(6);
  EXPECT_NE(ref.Get(), nullptr) << "still shrinking";
  game.runtime.StepFrames(8);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(CardTest, PawnsStayBetweenZeroAndTheirMaximum) {
  Enemy enemy;
  enemy.Init(3, 0, "Goblin", "", "Goblin", card);
  // The card receives its own copy, so the checks below go through the held enemy; changes to the
  // local one would not reach the card.
  card.Init(std::make_unique<Enemy>(enemy));
  Enemy& held = *card.GetEnemy();
  // Damage of 5 against 3 health stops at 0 instead of reaching -2, and the card's label empties
  // as for any zero health.
  held.TakeDamage(5);
  EXPECT_EQ(held.Health, 0);
  EXPECT_FALSE(held.IsAlive());
  EXPECT_TRUE(held.isDamaged);
  EXPECT_EQ(card.HealthText(), "");
  held.MaxHealth = 6;
  held.Health = 4;
  // 4 + 10 would be 14, so the maximum of 6 cuts it.
  held.Heal(10);
  EXPECT_EQ(held.Health, 6);
  held.Health = 9;
  // Healing by nothing still applies the upper limit, which brings 9 down to 6.
  held.Heal(0);
  EXPECT_EQ(held.Health, 6) << "a pawn above its maximum comes down to it";
}

TEST_F(CardTest, TheHeroOwnsItsWeaponCopyAndShowsItsDamage) {
  const WeaponData sword = WeaponRepository::Instance().GetWeapon("Sword");
  Hero hero;
  hero.Init(10, "Knight", "Sprites/Heroes/knight", "", sword, card);
  // Unlike enemies and items, the hero is passed without giving up ownership. Later changes to
  // this local object show on the card.
  card.Init(hero);
  EXPECT_EQ(hero.Damage(), sword.value);
  EXPECT_EQ(card.DamageText(), std::to_string(sword.value));
  EXPECT_EQ(card.GetWeaponSprite(), sword.sprite);
  hero.SetDamage(1);
  EXPECT_EQ(card.DamageText(), "1");
  // Lowering the hero's damage to 1 must not reach the shared weapon record, or later heroes would
  // get the weakened sword.
  EXPECT_EQ(WeaponRepository::Instance().GetWeapon("Sword").value, sword.value)
      << "the catalogue keeps its record";
  // A weapon with 0 damage still counts as held; only its number disappears from the card.
  hero.AddWeapon("Axe", "", 0, 1, "Sprites/Weapons/axe", "axe");
  EXPECT_TRUE(hero.Weapon.has_value());
  EXPECT_EQ(card.DamageText(), "") << "a weapon of 0 shows no damage";
  hero.RemoveWeapon();
  EXPECT_EQ(hero.Damage(), 0);
  EXPECT_EQ(card.GetWeaponSprite(), "");
}

TEST(CardRepositoryTest, LooksUpByPositionAndRefusesTwoCardsInOnePlace) {
  GameFixture game;
  engine::Scene& scene = game.runtime.ActiveScene();
  Card& first = *scene.Instantiate(CardTemplate(), scene.Root()).GetComponent<Card>();
  Card& second = *scene.Instantiate(CardTemplate(), scene.Root()).GetComponent<Card>();
  first.MapPosition = {0, 0};
  second.MapPosition = {0, 1};
  CardRepository& cards = CardRepository::Instance();
  // Neither card was added by hand: the registry gathers them from the scene, and both already
  // have their positions by then.
  EXPECT_EQ(cards.GetCards().size(), 2u) << "collected from the scene's cards";
  EXPECT_EQ(cards.GetCardAtPoint({0, 1}), &second);
  // Removing from a vacant place changes nothing and does not throw.
  cards.RemoveCardAtPoint({2, 2});
  EXPECT_EQ(cards.GetCards().size(), 2u);
  cards.RemoveCardAtPoint({0, 0});
  EXPECT_EQ(cards.GetCardAtPoint({0, 0}), nullptr);
  // A card added by hand goes to the end of the list.
  cards.AddCard(first);
  EXPECT_EQ(cards.GetCards().back(), &first);
  // Positions are plain fields, so two cards can be given the same place without the registry
  // being told. The lookup then throws instead of picking one of them.
  first.MapPosition = {0, 1};
  EXPECT_THROW(cards.GetCardAtPoint({0, 1}), std::logic_error);
}

}  // namespace
}  // namespace torchward
