// The hero abilities on a real board: each of the thirteen with its edge cases, the common end
// of every use (cooldown, button, busy flag), the choice of the panel's confirm button and the
// video counter, the cooldown that counts walks only, and the warning for a hero of the content
// with no ability.
#include "combat/hero_abilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/effect_manager.h"
#include "combat/encounter_board.h"
#include "content/hero_repository.h"
#include "content/weapon_repository.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace torchward {
namespace {

using engine::Key;
using testing::EncounterBoard;
using testing::Holds;
using testing::kFrame;

// Long enough for the cards an ability converts to land (0.5 s) and short of the 0.6 s in
// which a loot drop frees the board, so both can be read.
constexpr double kAfterConversions = 0.5 + 2 * kFrame;

// The -1 keeps a card that holds no enemy apart from an enemy beaten down to 0, so a check for a
// number also proves that the card still has its enemy.
int HealthAt(EncounterBoard& run, int x, int y) {
  const Enemy* enemy = run.At(x, y).GetEnemy();
  return enemy != nullptr ? enemy->Health : -1;
}

// Joins name and damage, as in "Sword 9", so one comparison checks both. The damage comes from the
// hero and not from the weapon record.
std::string HeroWeapon(EncounterBoard& run) {
  return run.hero().Weapon ? run.hero().Weapon->name + " " + std::to_string(run.hero().Damage())
                           : "unarmed";
}

// Expected damages are read from the catalogue instead of written out, so rebalancing a weapon in
// the content doesn't break the cases that hand one out.
int CatalogueDamage(const std::string& weapon) {
  return WeaponRepository::Instance().GetWeapon(weapon).value;
}

// One row of the table below. It holds functions rather than values because the abilities touch
// different things: health, weapons, effects or whole cards.
struct AbilityCase {
  const char* name;
  const char* hero;
  // Runs on a fresh board before the ability is used. The check runs after the use and the wait of
  // kAfterConversions, so it sees converted cards already landed.
  std::function<void(EncounterBoard&)> arrange;
  std::function<void(EncounterBoard&)> check;
  // Passed to the board's constructor. Rows that leave it out get 0, so only the wizard's row sets
  // it.
  int wizardUpgrades = 0;
};

TEST(HeroAbilities, EachHeroUsesItsOwnAbility) {
  const AbilityCase cases[] = {
      {"Knight heals 6 and takes a fresh sword", "Knight",
       [](EncounterBoard& run) {
         // Starting at 3, the heal of 6 must give exactly 9. The dagger of 1 is there so that a
         // sword in the check can only have come from the ability.
         run.SetHeroHealth(3);
         run.ArmHero("Dagger", 1);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, 9);
         EXPECT_EQ(HeroWeapon(run), "Sword " + std::to_string(CatalogueDamage("Sword")));
       }},
      {"HalfOrc turns the first two enemy cards, chests too, into weapons", "HalfOrc",
       [](EncounterBoard& run) {
         // Two chests come before the goblin in board order. If chests were passed over, the
         // goblin would be the first card converted and its 5 health would be gone.
         run.PutChest(0, 0);
         run.PutChest(0, 1);
         run.PutEnemy(0, 2, 5, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.At(0, 0).GetEntity(), ActiveEntity::Weapon);
         EXPECT_EQ(run.At(0, 1).GetEntity(), ActiveEntity::Weapon);
         EXPECT_EQ(HealthAt(run, 0, 2), 5);
       }},
      {"Wizard burns every enemy card for 2 and his upgrades", "Wizard",
       [](EncounterBoard& run) {
         // With 2 upgrades each burn is 2 + 2 = 4, so 10 falls to 6. The chest must keep its 1.
         run.PutEnemy(0, 0, 10, "Goblin");
         run.PutEnemy(2, 2, 10, "Snaky", "Beast");
         run.PutChest(1, 0);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(HealthAt(run, 0, 0), 6);
         EXPECT_EQ(HealthAt(run, 2, 2), 6);
         EXPECT_EQ(HealthAt(run, 1, 0), 1);
         // One effect for each of the two enemies burned. A third would mean that the chest had
         // been struck as well.
         EXPECT_EQ(EffectManager::Instance().LiveEffectCount(), 2);
       },
       2},
      {"Rogue turns the first two enemy cards, chests passed over, into chests", "Rogue",
       [](EncounterBoard& run) {
         // The chest in front must not use up one of the two conversions. Both therefore fall on
         // the goblins at (0, 1) and (0, 2), and the one at (1, 0) keeps its 5.
         run.PutChest(0, 0);
         run.PutEnemy(0, 1, 5, "Goblin");
         run.PutEnemy(0, 2, 5, "Goblin");
         run.PutEnemy(1, 0, 5, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(Holds(run.At(0, 1)), "Chest");
         EXPECT_EQ(Holds(run.At(0, 2)), "Chest");
         EXPECT_EQ(HealthAt(run, 1, 0), 5);
         EXPECT_EQ(HealthAt(run, 0, 0), 1);
       }},
      {"Necromancer drains 2 from every enemy card", "Necromancer",
       [](EncounterBoard& run) {
         // Each goblin gives 2, so the hero goes from 1 to 1 + 2 + 2 = 5. A drained chest would
         // show both in its own health and as a higher total here.
         run.SetHeroHealth(1);
         run.PutEnemy(0, 0, 5, "Goblin");
         run.PutEnemy(2, 2, 5, "Goblin");
         run.PutChest(0, 1);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(HealthAt(run, 0, 0), 3);
         EXPECT_EQ(HealthAt(run, 2, 2), 3);
         EXPECT_EQ(HealthAt(run, 0, 1), 1);
         EXPECT_EQ(run.hero().Health, 5);
       }},
      {"Death Knight hits three enemies for 1 and holds a halberd of its damage + 3",
       "Death Knight",
       [](EncounterBoard& run) {
         // None of these cards is next to another, and the chest at (1, 0) is placed to show that
         // it is passed over. Each goblin goes from 5 to 4.
         run.PutEnemy(0, 0, 5, "Goblin");
         run.PutEnemy(0, 2, 5, "Goblin");
         run.PutEnemy(2, 1, 5, "Goblin");
         run.PutChest(1, 0);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(HealthAt(run, 0, 0), 4);
         EXPECT_EQ(HealthAt(run, 0, 2), 4);
         EXPECT_EQ(HealthAt(run, 2, 1), 4);
         EXPECT_EQ(HealthAt(run, 1, 0), 1);
         EXPECT_EQ(HeroWeapon(run),
                   "Silver halberd " + std::to_string(CatalogueDamage("Silver halberd") + 3));
         // The number printed on the hero's card has to follow the raised damage, not the
         // catalogue's figure.
         EXPECT_EQ(run.hero().GetCard()->DamageText(),
                   std::to_string(CatalogueDamage("Silver halberd") + 3));
       }},
      {"Ducky Duck heals to full and becomes immortal", "Ducky Duck",
       [](EncounterBoard& run) { run.SetHeroHealth(2); },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, run.hero().MaxHealth);
         EXPECT_TRUE(run.hero().isImmortal);
       }},
      {"Bloody Clown at 7 gives up 3 and deals 6", "Bloody Clown",
       [](EncounterBoard& run) {
         // The numbers fit half the health, rounded down, given up and dealt twice over: 7 gives
         // up 3 and keeps 4, and the blow of 6 takes each goblin from 10 to 4.
         run.SetHeroHealth(7);
         run.PutEnemy(0, 0, 10, "Goblin");
         run.PutEnemy(2, 2, 10, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, 4);
         EXPECT_EQ(HealthAt(run, 0, 0), 4);
         EXPECT_EQ(HealthAt(run, 2, 2), 4);
       }},
      {"Bloody Clown at 1 gives up nothing, yet its blow of 0 still makes a worm split",
       "Bloody Clown",
       [](EncounterBoard& run) {
         // Half of 1 rounds down to 0, so no health changes anywhere. The worm must still react to
         // being hit, which shows as a second worm on the card beside it.
         run.SetHeroHealth(1);
         run.PutEnemy(0, 0, 5, "Worm demon", "Demon");
         run.PutEnemy(2, 2, 10, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, 1);
         EXPECT_EQ(HealthAt(run, 0, 0), 5);
         EXPECT_EQ(HealthAt(run, 2, 2), 10);
         EXPECT_EQ(Holds(run.At(0, 1)), "Worm demon");
       }},
      {"Lord Shrekio leaves every enemy at 1, and a worm among them splits", "Lord Shrekio",
       [](EncounterBoard& run) {
         // The enemies start at different healths, 6 and 10, to show that they are set to 1 and
         // not reduced by a fixed amount. The chest starts at 3 because at 1 it could not show
         // whether it had been spared.
         run.PutEnemy(0, 0, 6, "Worm demon", "Demon");
         run.PutEnemy(0, 2, 10, "Goblin");
         run.PutChest(1, 0, 3);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(HealthAt(run, 0, 0), 1);
         EXPECT_EQ(HealthAt(run, 0, 2), 1);
         EXPECT_EQ(HealthAt(run, 1, 0), 3);
         EXPECT_EQ(Holds(run.At(0, 1)), "Worm demon");
         EXPECT_EQ(HeroWeapon(run), "Mace " + std::to_string(CatalogueDamage("Mace")));
       }},
      {"Lord Shrekio does not bring back an enemy whose loot is still on its way", "Lord Shrekio",
       [](EncounterBoard& run) { run.PutEnemy(0, 0, 0, "Goblin"); },
       [](EncounterBoard& run) { EXPECT_EQ(Holds(run.At(0, 0)), "Coin"); }},
      {"Zumbi devours the first enemy card and heals by its health", "Zumbi",
       [](EncounterBoard& run) {
         // The chest is skipped and the goblin of 5 is eaten: 2 + 5 = 7. The next goblin has 4 so
         // that healing from the wrong one would give 6.
         run.SetHeroHealth(2);
         run.PutChest(0, 0);
         run.PutEnemy(0, 1, 5, "Goblin");
         run.PutEnemy(0, 2, 4, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, 7);
         EXPECT_EQ(Holds(run.At(0, 1)), "Coin");
         EXPECT_EQ(HealthAt(run, 0, 2), 4);
         EXPECT_EQ(HealthAt(run, 0, 0), 1);
       }},
      {"Zumbi with only chests on the board does nothing", "Zumbi",
       [](EncounterBoard& run) {
         // A chest taken for prey would raise the hero's 2, so both his health and the chests' are
         // checked.
         run.SetHeroHealth(2);
         run.PutChest(0, 0);
         run.PutChest(0, 1);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(run.hero().Health, 2);
         EXPECT_EQ(HealthAt(run, 0, 0), 1);
         EXPECT_EQ(HealthAt(run, 0, 1), 1);
       }},
      {"Moradin's axe rises by 8", "Moradin", [](EncounterBoard& run) { run.ArmHero("Axe", 4); },
       [](EncounterBoard& run) { EXPECT_EQ(HeroWeapon(run), "Axe 12"); }},
      {"Moradin's other weapons rise by 6", "Moradin",
       [](EncounterBoard& run) { run.ArmHero("Sword", 3); },
       [](EncounterBoard& run) { EXPECT_EQ(HeroWeapon(run), "Sword 9"); }},
      {"Moradin unarmed gets nothing", "Moradin",
       [](EncounterBoard& run) { run.ArmHero("Axe", 0); },
       [](EncounterBoard& run) { EXPECT_EQ(HeroWeapon(run), "unarmed"); }},
      {"Angry man strikes his neighbours for 5, takes a gold sword and heals 3", "Angry man",
       [](EncounterBoard& run) {
         // The hero stands at (1, 1), so (0, 1) and (1, 0) touch him and (0, 0) does not. The
         // goblin beside him falls from 8 to 3, the chest beside him is spared, and he goes from 4
         // to 7.
         run.SetHeroHealth(4);
         run.PutEnemy(0, 1, 8, "Goblin");
         run.PutEnemy(0, 0, 8, "Goblin");
         run.PutChest(1, 0);
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(HealthAt(run, 0, 1), 3);
         EXPECT_EQ(HealthAt(run, 0, 0), 8) << "a corner is no neighbour";
         EXPECT_EQ(HealthAt(run, 1, 0), 1);
         EXPECT_EQ(HeroWeapon(run), "Gold Sword " + std::to_string(CatalogueDamage("Gold Sword")));
         EXPECT_EQ(run.hero().Health, 7);
       }},
      {"Hungry Hofman turns the first two enemy cards into rats, locked or not", "Hungry Hofman",
       [](EncounterBoard& run) {
         // The third goblin shows that the ability stops after two cards.
         run.PutEnemy(0, 0, 5, "Goblin");
         run.PutEnemy(0, 1, 5, "Goblin");
         run.PutEnemy(0, 2, 5, "Goblin");
       },
       [](EncounterBoard& run) {
         EXPECT_EQ(Holds(run.At(0, 0)), "Rats");
         EXPECT_EQ(Holds(run.At(0, 1)), "Rats");
         EXPECT_EQ(Holds(run.At(0, 2)), "Goblin");
       }},
  };
  // Each row gets a board of its own, so no hero, weapon or converted card carries over from the
  // row before.
  for (const AbilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    EncounterBoard run(c.hero, c.wizardUpgrades);
    // Stops the test if the board came up with a different hero, since the remaining checks would
    // then judge the wrong ability.
    ASSERT_EQ(run.hero().Name, c.hero);
    c.arrange(run);
    // A new board already starts its cooldown at 10. Without setting it to 0 first, the check for
    // 10 after the use would pass even if the use had never restarted it.
    run.manager->couldDownHability = 0;
    // Opening the panel raises the reading flag and shows the panel, so the checks that both are
    // off again prove that the use closed it.
    run.abilities->OpenAbilityPanel();
    run.abilities->UseVideoOrAbility();
    // Every use ends the same way.
    EXPECT_EQ(run.manager->couldDownHability, 10);
    EXPECT_TRUE(run.manager->couldDownText->GetNode().ActiveSelf());
    EXPECT_EQ(run.manager->couldDownText->Text(), "10");
    EXPECT_FALSE(run.manager->habilityButton->Interactable());
    EXPECT_FALSE(run.manager->Reading());
    EXPECT_FALSE(run.abilities->abilityPanel->ActiveSelf());
    // The checks above read the board at the moment of use. Only now does time move on, far enough
    // for converted cards to be in place.
    run.Seconds(kAfterConversions);
    c.check(run);
  }
}

// The warnings naming a hero of the catalogue that has no ability.
std::vector<std::string> HeroesWithoutAbility(const engine::LogCapture& log) {
  std::vector<std::string> named;
  for (const std::string& text : log.Texts(engine::LogLevel::kWarning)) {
    // If the line has no quote, open is npos and open + 1 wraps round to 0. The second search then
    // finds nothing either, so close is npos and the line is skipped below.
    const std::size_t open = text.find('"');
    const std::size_t close = text.find('"', open + 1);
    if (text.find("has no ability") != std::string::npos && close != std::string::npos) {
      named.push_back(text.substr(open + 1, close - open - 1));
    }
  }
  return named;
}

// The check runs when the component comes up, so each case changes the hero list first and then
// adds a second HeroAbilities to the scene. The expected names are compared in the order they were
// added.
TEST(HeroAbilities, AHeroOfTheContentWithoutAnAbilityIsNamedInTheLogAsTheBoardComesUp) {
  const struct {
    const char* name;
    std::vector<std::string> added;
  } cases[] = {
      {"the shipped heroes all have one", {}},
      {"a hero the content adds", {"Nameless"}},
      // The ability is found by the exact name, as the run's hero carries it.
      {"each named, letter case counting", {"Nameless", "knight"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EncounterBoard run;
    // The unchanged content must give no warning on any of the boards. This also shows that heroes
    // added for the previous case are gone.
    EXPECT_EQ(HeroesWithoutAbility(run.game.log), std::vector<std::string>());
    std::vector<HeroRecord>& heroes = HeroRepository::Instance().Heroes;
    ASSERT_FALSE(heroes.empty());
    for (const std::string& name : c.added) {
      // A copy of a shipped hero with only the name changed, so nothing but the name can cause the
      // warning.
      HeroData added = *heroes.front();
      added.name = name;
      heroes.push_back(std::make_shared<const HeroData>(added));
    }
    // Drops what the board logged while it was being built, so the names found next come from the
    // new component alone.
    run.game.log.Clear();
    run.game.runtime.ActiveScene().CreateNode("NextBoard").AddComponent<HeroAbilities>();
    EXPECT_EQ(HeroesWithoutAbility(run.game.log), c.added);
  }
}

TEST(HeroAbilities, AUseLowersARaisedBusyFlagOneAndAHalfSecondsLater) {
  EncounterBoard run;
  // Raised by hand, because the subject is how long a use takes to lower the flag and not what
  // raised it. Time advances in frames, hence the tolerance of one frame.
  MapManager::_busy = true;
  run.abilities->UseHability();
  EXPECT_NEAR(run.SecondsUntilFree(), 1.5, kFrame);
}

TEST(HeroAbilities, AnAbilityThatCannotFinishStillEndsLikeEveryUse) {
  EncounterBoard run("Lord Shrekio");
  // With no mace in the catalogue, the ability fails partway: the enemies have been set to 1 but
  // the weapon cannot be handed over.
  std::erase_if(WeaponRepository::Instance().Weapons,
                [](const WeaponRecord& weapon) { return weapon->name == "Mace"; });
  const std::string weaponBefore = HeroWeapon(run);
  run.PutEnemy(0, 0, 10, "Goblin");
  MapManager::_busy = true;
  run.abilities->OpenAbilityPanel();
  run.abilities->UseVideoOrAbility();
  EXPECT_EQ(HealthAt(run, 0, 0), 1) << "what was done before the fault stays done";
  EXPECT_EQ(HeroWeapon(run), weaponBefore);
  // Exactly one line: the failure is reported, and reported once, while the use still goes on to
  // restart the cooldown and close the panel.
  EXPECT_EQ(testing::CountLinesStartingWith(run.game.log, "The hero's ability was abandoned"), 1u);
  EXPECT_EQ(run.manager->couldDownHability, 10);
  EXPECT_FALSE(run.manager->Reading());
  EXPECT_NEAR(run.SecondsUntilFree(), 1.5, kFrame);
}

TEST(HeroAbilities, ThePanelOffersTheVideoButtonOnlyWhenAVideoIsReadyAndTheCounterIsSpent) {
  struct Case {
    bool ready;
    int couldDownAd;
    bool video;
  };
  // All four combinations of the two conditions. Only a ready video together with a counter of 0
  // gives the video button, and exactly one of the two buttons shows in each case.
  for (const Case& c :
       {Case{true, 0, true}, Case{false, 0, false}, Case{true, 1, false}, Case{false, 1, false}}) {
    SCOPED_TRACE(std::string(c.ready ? "ready" : "not ready") + ", counter " +
                 std::to_string(c.couldDownAd));
    EncounterBoard run;
    run.videos->ready = c.ready;
    run.manager->couldDownAd = c.couldDownAd;
    run.abilities->OpenAbilityPanel();
    EXPECT_TRUE(run.abilities->abilityPanel->ActiveSelf());
    EXPECT_TRUE(run.manager->Reading());
    EXPECT_EQ(run.abilities->buttonVideo->ActiveSelf(), c.video);
    EXPECT_EQ(run.abilities->useAbility->ActiveSelf(), !c.video);
  }
}

// The counter starts at 1, so the first opening offers the plain button although a video is ready.
// The second opening offers the video button, yet pressing it uses the ability directly.
TEST(HeroAbilities, TheFirstUseSpendsTheVideoCounterAndNeitherButtonShowsAVideo) {
  EncounterBoard run;
  run.videos->ready = true;
  EXPECT_EQ(run.manager->couldDownAd, 1);
  run.abilities->OpenAbilityPanel();
  EXPECT_TRUE(run.abilities->useAbility->ActiveSelf());
  run.abilities->UseVideoOrAbility();
  EXPECT_EQ(run.manager->couldDownAd, 0);

  run.abilities->OpenAbilityPanel();
  EXPECT_TRUE(run.abilities->buttonVideo->ActiveSelf());
  // Brings the hero down to 1 so that the heal shows: 1 + 6 = 7.
  run.SetHeroHealth(1);
  run.abilities->UseVideoOrAbility();
  EXPECT_EQ(run.manager->couldDownAd, 0);
  EXPECT_EQ(run.hero().Health, 7) << "the knight's heal, at once";
  EXPECT_EQ(run.videos->shown, 0);
}

// The counter goes 3 to 1 through the confirm button and 1 to 0 through the ability alone. The
// last use starts at 0, where two more steps down must leave it.
TEST(HeroAbilities, TheConfirmButtonsSpendTheVideoCounterTwiceAUseTheAbilityItselfOnce) {
  EncounterBoard run;
  run.manager->couldDownAd = 3;
  run.abilities->UseVideoOrAbility();
  EXPECT_EQ(run.manager->couldDownAd, 1);
  run.abilities->UseHability();
  EXPECT_EQ(run.manager->couldDownAd, 0);
  run.abilities->UseVideoOrAbility();
  EXPECT_EQ(run.manager->couldDownAd, 0) << "never below 0";
}

// Walks into the card the key points at, emptied first.
void Walk(EncounterBoard& run, Key key) {
  // x is the row, so up is -1 and down is +1. Only those two keys work here: with left or right, x
  // and y stay the hero's own and the card emptied would be his.
  const BoardPosition at = run.hero().MapPosition();
  const int x = static_cast<int>(at.x) + (key == Key::kUp ? -1 : key == Key::kDown ? 1 : 0);
  Card* target = run.CardAt(x, static_cast<int>(at.y));
  ASSERT_NE(target, nullptr);
  target->ResetCard();
  run.Press(key);
  // Waits until the board takes input again, so that the next walk's key isn't lost. A failed
  // ASSERT leaves only this helper; the calling test carries on.
  ASSERT_NEAR(run.SecondsUntilFree(), 0.65, kFrame);
}

// Ten walks in all, two before the fight and eight after it. The button must stay locked until the
// count reaches 0, when it unlocks and the number is hidden.
TEST(HeroAbilities, TheCooldownCountsTenWalksAndNoFights) {
  EncounterBoard run;
  EXPECT_FALSE(run.manager->habilityButton->Interactable());
  EXPECT_EQ(run.manager->couldDownText->Text(), "10");
  Walk(run, Key::kUp);
  Walk(run, Key::kDown);
  EXPECT_EQ(run.manager->couldDownText->Text(), "8");

  // A fight, won or not, leaves the count where it was.
  run.ArmHero("Sword", 3);
  // A sword of 3 against 9 health cannot win, so the hero stays at (1, 1) and no walk takes place.
  run.PutEnemy(0, 1, 9, "Goblin");
  run.Press(Key::kUp);
  run.Seconds(1.1);
  EXPECT_EQ(run.manager->couldDownHability, 8);

  // Starting downwards moves the hero between rows 2 and 1, so he never leaves the board. Eight
  // walks bring the count from 8 to 0.
  for (int walk = 0; walk < 8; ++walk) {
    Walk(run, walk % 2 == 0 ? Key::kDown : Key::kUp);
  }
  EXPECT_EQ(run.manager->couldDownHability, 0);
  EXPECT_TRUE(run.manager->habilityButton->Interactable());
  EXPECT_FALSE(run.manager->couldDownText->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace torchward
