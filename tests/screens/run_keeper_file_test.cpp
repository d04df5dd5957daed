// The run in progress on disk: what is saved loads back, a run that would not read back never
// replaces the last good save, and a damaged file is set aside rather than read.
#include "screens/run/run_keeper_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "board/board_layout.h"
#include "engine/random.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

// Saves small but valid runs, loads them back and compares whole snapshots, then tries runs and
// files that must be refused. The run made here fills every cell of the board, with the hero in
// the middle at row 1, column 1. The coins also seed the random generator, so runs with different
// coins differ in more than one field. Each test has its own data directory from the fixture.
RunSnapshot SmallRun(int coins) {
  RunSnapshot run;
  for (int row = 0; row < BoardLayout::kRows; ++row) {
    for (int column = 0; column < BoardLayout::kColumns; ++column) {
      CardSnapshot card;
      card.row = row;
      card.column = column;
      card.isHeroCard = row == 1 && column == 1;
      card.kind = card.isHeroCard ? ActiveEntity::Hero : ActiveEntity::None;
      run.cards.push_back(card);
    }
  }
  run.hero.name = "Knight";
  run.hero.health = run.hero.maxHealth = 10;
  run.coins = coins;
  std::ostringstream random;
  random << engine::Random(coins);
  run.randomState = random.str();
  return run;
}

class RunKeeperFileTest : public ::testing::Test {
 protected:
  testing::GameFixture game;
  // Declared after the game because its path lies in the game's data directory, which has to exist
  // first.
  RunKeeperFile file;
};

TEST_F(RunKeeperFileTest, LivesInTheDataDirectoryAndLoadsWhatWasSaved) {
  EXPECT_EQ(file.Path(), game.DataFile("run.json"));
  // No file at all is simply no run.
  EXPECT_FALSE(file.Load());
  ASSERT_TRUE(file.Save(SmallRun(12)));
  EXPECT_EQ(file.Load(), SmallRun(12));
  file.Discard();
  EXPECT_FALSE(file.Exists());
  file.Discard();  // nothing there: nothing to do
}

TEST_F(RunKeeperFileTest, ARunThatWouldNotReadBackKeepsTheLastGoodSave) {
  ASSERT_TRUE(file.Save(SmallRun(12)));
  RunSnapshot broken = SmallRun(30);
  // Leaves 8 cards where 9 are required.
  broken.cards.pop_back();
  EXPECT_FALSE(file.Save(broken));
  RunSnapshot dead = SmallRun(30);
  // A run in progress needs a living hero, so health 0 is refused as well.
  dead.hero.health = 0;
  EXPECT_FALSE(file.Save(dead));
  // Both refused runs had 30 coins; reading 12 shows that neither touched the file.
  EXPECT_EQ(file.Load(), SmallRun(12));
  EXPECT_TRUE(
      game.log.Contains("The run in progress is not saved: cards is not a list of 9 cards"));
}

TEST_F(RunKeeperFileTest, ADamagedFileIsSetAsideAndNotReadAgain) {
  // Well-formed JSON with a version but nothing of a run, so it is the check of the contents that
  // must fail, not the parsing.
  testing::WriteBytes(file.Path(), "{\"version\": 1}");
  EXPECT_FALSE(file.Load());
  EXPECT_FALSE(file.Exists());
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.dataDir.Path())) {
    aside += entry.path().filename().string().starts_with("run.json.damaged-") ? 1 : 0;
  }
  EXPECT_EQ(aside, 1);
  ASSERT_TRUE(file.Save(SmallRun(5))) << "the name is free for the next run";
  EXPECT_EQ(file.Load(), SmallRun(5));
}

}  // namespace
}  // namespace torchward
