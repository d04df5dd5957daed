// The bestiary through the driver on the shipped content (the enemy file ends with the chest):
// where it opens, browsing and the two modes' own positions, what a page says, unlocking with
// coins and the runs that deal the unlock, the page-turn hooks, and the ways between screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/enemy_repository.h"
#include "content/lookup_error.h"
#include "content/weapon_repository.h"
#include "driver/driver_test_support.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "screens/bestiary/bestiary_scene.h"
#include "screens/bestiary/book_anim.h"
#include "screens/bestiary/book_anim_left.h"
#include "screens/game_over/game_over_scene.h"
#include "screens/hero_select/hero_select_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/run/game_scene.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::StoredProfile;

// Each test sends text commands through Run, as a player's input would go, and reads the result
// from the JSON of State. Only what that JSON does not carry, such as label texts, images and the
// book's animator, is looked up on the scene's nodes.
class BestiaryTest : public testing::DriverFixture {
 protected:
  // The scenes are registered under the names that the "scene" command and the tests' checks use,
  // so a way out of the book has a real screen to land on.
  void SetUp() override {
    game.runtime.Scenes().Register("Menu", BuildMenuScene);
    game.runtime.Scenes().Register("Game", BuildGameScene);
    game.runtime.Scenes().Register("GameOver", BuildGameOverScene);
    game.runtime.Scenes().Register("HeroSelect", BuildHeroSelectScene);
    game.runtime.Scenes().Register("Bestiary", BuildBestiaryScene);
    Run("profile tutorialDone true");
  }
  // The scene is checked only after one frame has run. A failed ASSERT here leaves Open alone, so
  // the calling test carries on.
  void Open() {
    Run("scene Bestiary");
    Run("frames 1");
    ASSERT_EQ(State()["scene"], "Bestiary");
  }
  // Tests also read a null result as "not on show", as with lockAndPrice after a purchase or
  // TurningPage between turns.
  engine::Node* Find(const char* name) { return game.runtime.ActiveScene().FindByName(name); }
  // A missing node or label gives "(none)", so a comparison fails with readable text instead of
  // dereferencing null.
  std::string Shown(const char* name) {
    engine::Node* node = Find(name);
    auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(none)";
  }
  // Needs the bestiary open: neither the node nor its animator is checked for null.
  engine::Animator& Book() { return *Find("Book")->GetComponent<engine::Animator>(); }
  Json Screen() { return State()["screen"]; }
  // Reads the profile back from its file, so a match shows that the change was saved and not just
  // held in memory.
  UserData Stored() const { return StoredProfile(game.DataFile("userData.bin")); }
};

TEST_F(BestiaryTest, OpensOnTheLastEnemyBeforeTheChestWithItsPage) {
  Open();
  // The whole object is compared, so a member added to or dropped from the screen's state fails
  // here too.
  EXPECT_EQ(Screen(), Json::parse(R"({"mode":"enemies","entry":"Archdemon","locked":true,
      "price":2000,"focus":"ChangeEnemy"})"));
  EXPECT_EQ(Shown("name"), "<color=black>Archdemon");
  const std::string page = Shown("description");
  // The level shown is the tier plus one, 10 giving 11. The health range adds each deviance to the
  // base: 40 + 0 to 40 + 8.
  const std::string numbers =
      "</color></b></u>\n<b><color=purple>Level: </color></b>11\n"
      "<b><color=red>Health: </color></b>40 - 48\n";
  // Only the start is compared, so the record's description can be reworded without touching this
  // test.
  EXPECT_EQ(page.substr(0, numbers.size()), numbers) << "tier 10, health 40, deviance [0, 8]";
  EXPECT_GT(page.size(), numbers.size()) << "the record's description follows";
  EXPECT_EQ(Find("enemyWeaponImage")->GetComponent<engine::Image>()->Sprite(),
            "Sprites/Enemies/archdemon");
  EXPECT_EQ(Shown("priceOfNewContent"), "Buy 2000");
}

TEST_F(BestiaryTest, BrowsingWrapsAndNeverShowsTheChest) {
  Open();
  Run("press Next");
  EXPECT_EQ(Screen()["entry"], "Cakky") << "from the last enemy to the first";
  Run("press Back");
  EXPECT_EQ(Screen()["entry"], "Archdemon");

  // Browsing starts at Archdemon again. The record count includes the chest, so this makes one
  // press more than there are entries to show: with 5 records, 4 entries and 5 presses. The last
  // press repeats the first entry, and the set drops the duplicate.
  std::set<std::string> seen;
  const std::size_t enemies = EnemyRepository::Instance().Enemies.size();
  for (std::size_t i = 0; i < enemies; ++i) {
    Run("press Next");
    seen.insert(Screen()["entry"].get<std::string>());
  }
  EXPECT_EQ(seen.size(), enemies - 1) << "every enemy but the chest, once round";
  EXPECT_FALSE(seen.contains("Chest"));
  // Going backwards must skip the chest as well, over a full round.
  for (std::size_t i = 0; i < enemies; ++i) {
    Run("press Back");
    EXPECT_NE(Screen()["entry"], "Chest");
  }
}

TEST_F(BestiaryTest, TheModesKeepTheirOwnPositions) {
  Open();
  Run("press ChangeWeapon");
  Json screen = Screen();
  EXPECT_EQ(screen["mode"], "weapons");
  EXPECT_EQ(screen["entry"], "Kingslayer") << "the last weapon of the file";
  EXPECT_EQ(Shown("name"), "<color=black>Kingslayer");
  // A weapon whose damage does not vary still shows both ends of its range.
  const std::string damage = "</color></b></u>\n<b><color=red>Damage: </color></b>7 - 7\n";
  EXPECT_EQ(Shown("description").substr(0, damage.size()), damage);
  Run("press Next");
  EXPECT_EQ(Screen()["entry"], "Sword") << "wrapped to the first weapon";
  // The first press wraps from Sword back to Kingslayer, the second reaches Titan Maul, a place
  // that differs from the opening one and so can prove it was kept.
  Run("press Back");
  Run("press Back");
  EXPECT_EQ(Screen()["entry"], "Titan Maul");

  // The enemies were left on Archdemon, so one step back gives the entry before it, whatever was
  // browsed among the weapons.
  Run("press ChangeEnemy");
  Run("press Back");
  EXPECT_EQ(Screen()["entry"], "Rotting Colossus");
  Run("press ChangeWeapon");
  EXPECT_EQ(Screen()["entry"], "Titan Maul") << "where the weapons were left";
}

TEST_F(BestiaryTest, AnEntryIsUnlockedForItsPriceInCoinsAndDealtFromTheNextRunOn) {
  struct Case {
    const char* tab;
    const char* entry;
    int price;
    const char* list;
  };
  const Case cases[] = {
      {"ChangeEnemy", "Archdemon", 2000, "enemiesBought"},
      {"ChangeWeapon", "Kingslayer", 2200, "weaponsBought"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // One coin under the price, 1999 for Archdemon: the refused purchase must leave both the lock
    // and the balance as they were.
    Run("profile coins " + std::to_string(c.price - 1));
    Open();
    Run(std::string("press ") + c.tab);
    ASSERT_EQ(Screen()["entry"], c.entry);
    Run("press BuyEnemyOrWeapon");
    Json state = State();
    EXPECT_EQ(state["screen"]["locked"], true) << "one coin short";
    EXPECT_EQ(state["profile"]["coins"], c.price - 1);

    // The balance changes while the page stays open, so the purchase has to go by the coins held
    // at the press, not those at opening. The exact price is enough and leaves 0.
    Run("profile coins " + std::to_string(c.price));
    Run("press BuyEnemyOrWeapon");
    state = State();
    EXPECT_EQ(state["screen"]["locked"], false);
    EXPECT_EQ(Find("lockAndPrice"), nullptr) << "the lock group hides at once";
    EXPECT_EQ(state["profile"]["coins"], 0);
    // A new unlock goes to the end of its list.
    EXPECT_EQ(state["profile"][c.list].back(), c.entry);
    const UserData stored = Stored();
    EXPECT_EQ(stored.coins, 0);
    // The list's JSON name picks the matching field of the stored profile.
    const auto& list =
        std::string(c.list) == "enemiesBought" ? stored.enemiesBought : stored.weaponsBought;
    EXPECT_EQ(list.back(), c.entry);
  }
  // This screen's dealing lists were built when it opened (before the weapon's unlock); the
  // next screen's take every unlock.
  EXPECT_THROW(WeaponRepository::Instance().GetWeaponPlayerList("Kingslayer"), LookupError);
  // Opening another screen rebuilds the dealing lists, so the weapon that threw above is now
  // found.
  Run("scene Game");
  Run("frames 1");
  EXPECT_EQ(EnemyRepository::Instance().GetEnemyByName("Archdemon")->name, "Archdemon");
  EXPECT_EQ(WeaponRepository::Instance().GetWeaponPlayerList("Kingslayer").name, "Kingslayer");
}

// The end of a page turn shows the entry again, so a change made meanwhile appears.
TEST_F(BestiaryTest, ThePageTurnHooksShowTheCurrentEntryAgain) {
  struct Case {
    const char* tab;
    const char* parameter;
    const char* list;
    const char* entry;
  };
  // Each direction's hook is paired with a different mode, so the two cases cover both hooks and
  // both kinds of entry.
  const Case cases[] = {
      {"ChangeEnemy", BookAnim::kParameter, "enemiesBought", "Archdemon"},
      {"ChangeWeapon", BookAnimLeft::kParameter, "weaponsBought", "Kingslayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    Open();
    Run(std::string("press ") + c.tab);
    // Adding to the list through the profile command goes round the buy button, so nothing redraws
    // the page yet.
    Run(std::string("profile ") + c.list + " + " + c.entry);
    EXPECT_EQ(Screen()["locked"], true) << "the page still shows the lock";
    // Raising the parameter directly starts the turn without Next or Back, which would move to
    // another entry.
    Book().SetBool(c.parameter, true);
    Run("wait 0.3");
    EXPECT_EQ(Screen()["locked"], true) << "still turning";
    EXPECT_TRUE(Book().GetBool(c.parameter));
    // This makes 0.45 s in all, so the turn must end between 0.3 s and 0.45 s after it starts.
    Run("wait 0.15");
    EXPECT_EQ(Screen()["locked"], false);
    EXPECT_FALSE(Book().GetBool(c.parameter)) << "lowered by the hook";
  }
}

TEST_F(BestiaryTest, NextAndBackTurnThePage) {
  Open();
  Run("press Next");
  // The state is checked straight after the press, with no wait in between.
  EXPECT_EQ(Book().CurrentState(), BookAnim::kState);
  EXPECT_NE(Find("TurningPage"), nullptr) << "the sheet is in the air";
  Run("wait 0.45");
  EXPECT_EQ(Find("TurningPage"), nullptr);
  Run("press Back");
  EXPECT_EQ(Book().CurrentState(), BookAnimLeft::kState);
  EXPECT_EQ(Screen()["entry"], "Archdemon");
}

TEST_F(BestiaryTest, TheWaysOutLeadToTheMenuAndTheHeroes) {
  Open();
  Run("press GoToMenu");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Menu");
  // The counter runs on through the test, so the second way out must bring it to 2.
  EXPECT_EQ(game.api->inventoryRequests, 1) << "the balances are read again on the way";

  Open();
  Run("press GoToHeroSelect");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "HeroSelect");
  EXPECT_EQ(game.api->inventoryRequests, 2);
  Run("press LoadBestiary");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Bestiary");
  EXPECT_EQ(Screen()["entry"], "Archdemon") << "the book opens afresh";
}

TEST_F(BestiaryTest, TheBookSpeaksTheProfilesLanguage) {
  // The language is set before the book opens, so the first page is already built in Spanish.
  Run("profile language 2");
  Open();
  EXPECT_NE(Shown("description").find("Nivel: "), std::string::npos);
  EXPECT_NE(Shown("description").find("Salud: "), std::string::npos);
  EXPECT_EQ(Shown("priceOfNewContent"), "Comprar 2000");
  Run("press ChangeWeapon");
  EXPECT_NE(Shown("description").find("Daño: "), std::string::npos);
}

// Clicks land on the controls where the window draws them.
TEST_F(BestiaryTest, TheControlsAnswerClicks) {
  // Exactly Archdemon's price, so a single click on the button can unlock the opening page.
  Run("profile coins 2000");
  Open();
  // Clicks go by position rather than by name, so moving these controls in the layout means
  // changing the coordinates here.
  Run("click 140 680");  // the unlock button, under the lock on the left page
  EXPECT_EQ(Screen()["locked"], false);
  Run("click 470 810");  // "Next"
  EXPECT_EQ(Screen()["entry"], "Cakky");
}

}  // namespace
}  // namespace torchward
