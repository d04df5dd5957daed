// The catalogues' view while a saved run goes on: the player's choices, the run's hero.
#include "screens/run/run_hero_selection.h"

#include <gtest/gtest.h>

#include <memory>

namespace torchward {
namespace {

// Wraps a player's selection in one made for a saved run and checks that the current hero comes
// from the run, while language, purchases and upgrade levels come through from the shared player
// object.
TEST(RunHeroSelection, AnswersWithThePlayersChoicesButTheRunsHero) {
  auto player = std::make_shared<FixedContentSelection>();
  player->language = 2;
  player->weaponsBought = {"Axe"};
  player->enemiesBought = {"Chest", "Wogol"};
  player->currentHero = "Rogue";
  player->heroUpgrades = {{"Knight", 3}, {"Rogue", 1}};
  const RunHeroSelection run(player, "Knight");

  EXPECT_EQ(run.CurrentHero(), "Knight");
  EXPECT_EQ(run.Language(), 2);
  EXPECT_EQ(run.WeaponsBought(), player->weaponsBought);
  EXPECT_EQ(run.EnemiesBought(), player->enemiesBought);
  EXPECT_EQ(run.UpgradeLevel("Knight"), 3);
  EXPECT_EQ(run.UpgradeLevel("Rogue"), 1);
  // A hero with no upgrade entry is at level 0.
  EXPECT_EQ(run.UpgradeLevel("Wizard"), 0);

  // The wrapper is already built, so it sees the second weapon only if it asks the player's object
  // again at each call.
  player->weaponsBought.push_back("Mace");
  EXPECT_EQ(run.WeaponsBought().size(), 2u) << "what the player buys meanwhile counts at once";
  EXPECT_EQ(player->CurrentHero(), "Rogue") << "the player's own selection is untouched";
}

}  // namespace
}  // namespace torchward
