// The script's set-ups on a real board: dealt cards carry the catalogue's record with the
// script's number, the hero's health and weapon are exactly what was asked, the run's coins
// move the tier, and profile changes reach the catalogues and the file. None steps a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/board_scene.h"
#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/map_manager.h"
#include "board/weapon.h"
#include "content/enemy_repository.h"
#include "content/weapon_repository.h"
#include "driver/driver_error.h"
#include "driver/driver_test_support.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Checks each set-up twice where it can: on the board's own objects and in the state that scripts
// read, since a set-up that changed just one of them would leave the two disagreeing.
class DebugSetupTest : public testing::DriverFixture {
 protected:
  Card& At(int row, int column) { return board.At(row, column); }
  Hero& TheHero() { return board.manager->GetHero(); }
  // The state's card at that place.
  Json CardState(int row, int column) {
    // A local copy keeps the cards alive during the loop. ADD_FAILURE does not end the function,
    // so a place without a card gives null and the caller's comparison goes on from there.
    const Json state = State();
    for (const Json& card : state["cards"]) {
      if (card["pos"] == Json({row, column})) {
        return card;
      }
    }
    ADD_FAILURE() << "no card at " << row << " " << column;
    return nullptr;
  }

  // Built on the base fixture's game before the test body runs, with the hero on the middle card,
  // row 1 and column 1.
  testing::BoardScene board{game};
};

TEST_F(DebugSetupTest, DealPutsTheCataloguesRecordWithTheScriptsNumber) {
  // Compared again after the four deals, to show that they take effect at once, without a frame
  // passing.
  const std::int64_t frame = FrameCount();
  // The last word is the number and everything between the kind and it is the name, so names with
  // spaces need no quotes.
  Run("deal 0 1 enemy Tree eyed demon 4");
  Run("deal 1 0 item Health Potion 9");
  Run("deal 1 2 weapon Vampiric Sword 6");
  Run("deal 2 1 empty");
  EXPECT_EQ(FrameCount(), frame);

  const Enemy* enemy = At(0, 1).GetEnemy();
  ASSERT_NE(enemy, nullptr);
  const EnemyRecord record =
      EnemyRepository::Instance().GetEnemyByNameNormalList("Tree eyed demon");
  // The script's number replaces both the health and its maximum, so the enemy starts unhurt at 4;
  // type, tier and sprite still come from the record.
  EXPECT_EQ(enemy->Health, 4);
  EXPECT_EQ(enemy->MaxHealth, 4);
  EXPECT_EQ(enemy->TypeEnemy, "Demon");
  EXPECT_EQ(enemy->Tier, record->tier);
  EXPECT_EQ(At(0, 1).GetSprite(), record->sprite);
  // Compares the whole object, so a missing or extra key fails as well. An enemy's number stands
  // under "health", and "value" stays null.
  EXPECT_EQ(CardState(0, 1), Json({{"pos", {0, 1}},
                                   {"kind", "Enemy"},
                                   {"name", "Tree eyed demon"},
                                   {"health", 4},
                                   {"value", nullptr},
                                   {"damage", nullptr},
                                   {"maxHealth", 4},
                                   {"type", "Demon"}}));

  const Item* item = At(1, 0).GetItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Effect, "Heal");
  EXPECT_EQ(CardState(1, 0)["value"], 9);
  EXPECT_EQ(CardState(1, 0)["kind"], "Item");

  const Weapon* weapon = At(1, 2).GetWeapon();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->Damage, 6);
  EXPECT_EQ(weapon->Effect, "Leech");
  EXPECT_EQ(CardState(1, 2)["kind"], "Weapon");
  // A weapon card reports its damage as "value", the same key that an item uses.
  EXPECT_EQ(CardState(1, 2)["value"], 6);

  EXPECT_EQ(At(2, 1).GetEntity(), ActiveEntity::None);
  EXPECT_EQ(CardState(2, 1), Json({{"pos", {2, 1}},
                                   {"kind", "None"},
                                   {"name", ""},
                                   {"health", nullptr},
                                   {"value", nullptr},
                                   {"damage", nullptr}}))
      << "maxHealth and type belong to enemy cards only";
}

TEST_F(DebugSetupTest, DealReplacesWhateverTheCardHeld) {
  // Each deal goes onto the same card, so the part and the number of the former kind must be gone:
  // the weapon's value after the enemy, the enemy's health after the item.
  Run("deal 0 1 weapon Sword 3");
  Run("deal 0 1 enemy Goblin 5");
  EXPECT_EQ(At(0, 1).GetWeapon(), nullptr);
  EXPECT_EQ(CardState(0, 1)["value"], nullptr);
  Run("deal 0 1 item Spikes 2");
  EXPECT_EQ(At(0, 1).GetEnemy(), nullptr);
  EXPECT_EQ(CardState(0, 1)["health"], nullptr);
}

TEST_F(DebugSetupTest, DealRefusesTheHerosCardAndNamesNoCatalogueHas) {
  // The hero's card refuses even "empty", which would leave the board without a hero. "goblin"
  // fails although "Goblin" can be dealt, because names are matched with their letter case.
  for (const char* line :
       {"deal 1 1 empty", "deal 1 1 enemy Goblin 3", "deal 0 1 enemy Dragon 3",
        "deal 0 1 enemy goblin 3", "deal 0 1 item Elixir 3", "deal 0 1 weapon Laser 3"}) {
    EXPECT_THROW(Run(line), DriverError) << line;
  }
  EXPECT_EQ(At(1, 1).GetEntity(), ActiveEntity::Hero);
  EXPECT_EQ(State()["hero"]["pos"], Json({1, 1}));
}

TEST_F(DebugSetupTest, HeroHealthIsExactlyTheNumberAndShows) {
  // Noted before the command, since only the current health may change.
  const int maxHealth = TheHero().MaxHealth;
  Run("hero health 15");
  EXPECT_EQ(TheHero().Health, 15) << "no clamp to the maximum";
  EXPECT_EQ(TheHero().MaxHealth, maxHealth);
  // The card under the hero keeps its own copy of the health, which has to follow the hero's.
  EXPECT_EQ(At(1, 1).Health, 15);
  const Json state = State();
  EXPECT_EQ(state["hero"]["health"], 15);
  EXPECT_EQ(state["hero"]["maxHealth"], maxHealth);
}

TEST_F(DebugSetupTest, HeroWeaponIsACopyOfTheRecordWithTheDamage) {
  Run("hero weapon Big Hammer 7");
  ASSERT_TRUE(TheHero().Weapon);
  EXPECT_EQ(TheHero().Weapon->name, "Big Hammer");
  EXPECT_EQ(TheHero().Weapon->effect, "AreaDamage");
  EXPECT_EQ(TheHero().Damage(), 7);
  EXPECT_EQ(At(1, 1).Damage, 7);
  // Holds only while the catalogue's own value is not 7; if the record is ever changed to 7,
  // choose another number above.
  EXPECT_NE(WeaponRepository::Instance().GetWeapon("Big Hammer").value, 7)
      << "the catalogue keeps its own";
  const Json hero = State()["hero"];
  EXPECT_EQ(hero["weapon"], "Big Hammer");
  EXPECT_EQ(hero["damage"], 7);

  // A damage of 0 takes the weapon away, whatever the name. The hero then deals 0, while the card
  // has no damage at all instead of a zero.
  Run("hero weapon Big Hammer 0");
  EXPECT_FALSE(TheHero().Weapon);
  EXPECT_EQ(At(1, 1).Damage, std::nullopt);
  EXPECT_EQ(State()["hero"]["weapon"], nullptr);
  EXPECT_EQ(State()["hero"]["damage"], 0);
  EXPECT_THROW(Run("hero weapon Laser 3"), DriverError);
}

TEST_F(DebugSetupTest, RunCoinsMoveTheTier) {
  // Sets only the coins; the tier in the state follows from them, 250 giving tier 2. Comparing the
  // whole run object also shows that the gems stay at 0.
  Run("runcoins 250");
  EXPECT_EQ(State()["run"], Json({{"coins", 250}, {"gems", 0}, {"tier", 2}}));
}

TEST_F(DebugSetupTest, AProfileFieldIsReplacedAndSaved) {
  const struct {
    const char* line;
    const char* field;
    Json value;
  } cases[] = {
      {"profile coins 500", "coins", 500},
      {"profile tutorialDone false", "tutorialDone", false},
      {"profile currentHero Bloody Clown", "currentHero", "Bloody Clown"},
      {R"(profile currentHero "Knight")", "currentHero", "Knight"},
      {"profile username 123", "username", "123"},  // a name, as the member holds text
      {R"(profile weaponsBought ["Sword", "Axe"])", "weaponsBought", Json({"Sword", "Axe"})},
  };
  for (const auto& each : cases) {
    Run(each.line);
    EXPECT_EQ(State()["profile"][each.field], each.value) << each.line;
  }
  // Read once after all the commands, so the 500 coins of the first one must also have survived
  // the later saves.
  const UserData stored = testing::StoredProfile(game.DataFile("userData.bin"));
  EXPECT_EQ(stored.coins, 500);
  EXPECT_EQ(stored.weaponsBought, (std::vector<std::string>{"Sword", "Axe"}));
  EXPECT_EQ(stored.username, "123");
}

TEST_F(DebugSetupTest, AProfileValueTheProfileCannotHoldChangesNothing) {
  const Json before = State()["profile"];
  // Covers an unknown field, text and a fraction for a whole number, a word that is neither true
  // nor false, a bare name where a list is needed, and "+" on fields that are not lists.
  for (const char* line :
       {"profile gold 5", "profile coins lots", "profile coins 1.5", "profile tutorialDone maybe",
        "profile weaponsBought Sword", "profile coins + Sword", "profile currentHero + Knight"}) {
    EXPECT_THROW(Run(line), DriverError) << line;
  }
  // The whole profile is compared, so a refused line may not leave a partial change in another
  // field either.
  EXPECT_EQ(State()["profile"], before);
}

TEST_F(DebugSetupTest, AnUnlockAddedByNameReachesTheCataloguesAndTheFile) {
  // Reads the repository's list anew on each call, so it can be used both before and after the
  // unlock.
  auto unlocked = [](const char* name) {
    const auto& enemies = EnemyRepository::Instance().PlayerEnemies;
    return std::any_of(enemies.begin(), enemies.end(),
                       [name](const EnemyRecord& e) { return e->name == name; });
  };
  // If the Lich were unlocked from the start, the check after the command would prove nothing, so
  // the test stops here.
  ASSERT_FALSE(unlocked("Lich"));
  Run("profile enemiesBought + Lich");
  Run("profile weaponsBought + Kingslayer");
  // No scene is opened in between: the command itself refreshes the player lists, unlike a
  // purchase in the bestiary, which waits for the next screen.
  EXPECT_TRUE(unlocked("Lich"));
  const auto& weapons = WeaponRepository::Instance().PlayerWeapons;
  EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(),
                          [](const WeaponRecord& w) { return w->name == "Kingslayer"; }));
  const UserData stored = testing::StoredProfile(game.DataFile("userData.bin"));
  EXPECT_EQ(stored.enemiesBought.back(), "Lich");
  EXPECT_EQ(stored.weaponsBought.back(), "Kingslayer");
}

}  // namespace
}  // namespace torchward
