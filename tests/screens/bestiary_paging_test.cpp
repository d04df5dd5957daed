// Where the bestiary's browsing lands, on small enemy lists in file order: the chest skipped
// both ways, the forward wrap to the first entry (shown even when it is the chest) and the
// backward wrap to the second-to-last entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemy_data.h"
#include "screens/bestiary/bestiary_ui.h"

namespace torchward {
namespace {

std::vector<std::shared_ptr<const EnemyData>> Enemies(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<const EnemyData>> enemies;
  for (const std::string& name : names) {
    EnemyData enemy;
    enemy.name = name;
    enemies.push_back(std::make_shared<const EnemyData>(enemy));
  }
  return enemies;
}

TEST(BestiaryPaging, EnemiesSkipTheChestAndWrapAsTheBookDoes) {
  struct Case {
    std::vector<std::string> names;
    int from;
    int next;
    int back;
  };
  const Case cases[] = {
      // The shipped shape: the chest last. Forward from the last enemy wraps to the first;
      // backward from the first lands on the second-to-last, never on the chest.
      {{"Goblin", "Rats", "Minotaur", "Chest"}, 2, 0, 1},
      {{"Goblin", "Rats", "Minotaur", "Chest"}, 0, 1, 2},
      // A chest in the middle is stepped over both ways, however many there are.
      {{"Goblin", "Chest", "Rats", "Minotaur"}, 0, 2, 2},
      {{"Goblin", "Chest", "Rats", "Minotaur"}, 2, 3, 0},
      {{"Goblin", "Chest", "Chest", "Rats"}, 0, 3, 2},
      {{"Goblin", "Chest", "Chest", "Rats"}, 3, 0, 0},
      // Without a chest last, forward browsing reaches the last enemy, backward never does.
      {{"Goblin", "Rats", "Minotaur"}, 1, 2, 0},
      {{"Goblin", "Rats", "Minotaur"}, 0, 1, 1},
      // The first entry is shown when the forward wrap lands on it, chest or not; backward
      // from just after it wraps past it.
      {{"Chest", "Goblin", "Rats"}, 2, 0, 1},
      {{"Chest", "Goblin", "Rats"}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.names) << " from " << c.from);
    const auto enemies = Enemies(c.names);
    EXPECT_EQ(BestiaryUI::NextEnemyIndex(c.from, enemies), c.next);
    EXPECT_EQ(BestiaryUI::BackEnemyIndex(c.from, enemies), c.back);
  }
}

// Lists the book cannot show still give an answer, and only chests never loop for ever.
TEST(BestiaryPaging, ListsTooShortOrAllChestsEndTheStep) {
  EXPECT_EQ(BestiaryUI::NextEnemyIndex(-2, Enemies({})), 0);
  EXPECT_EQ(BestiaryUI::BackEnemyIndex(-2, Enemies({})), -2);
  EXPECT_EQ(BestiaryUI::NextEnemyIndex(0, Enemies({"Chest", "Chest"})), 0);
  EXPECT_EQ(BestiaryUI::BackEnemyIndex(1, Enemies({"Chest", "Chest"})), 0);
  EXPECT_EQ(BestiaryUI::NextEnemyIndex(-1, Enemies({"Goblin"})), 0);
}

TEST(BestiaryPaging, WeaponsWrapAtBothEnds) {
  EXPECT_EQ(BestiaryUI::NextWeaponIndex(4, 5), 0);
  EXPECT_EQ(BestiaryUI::NextWeaponIndex(3, 5), 4);
  EXPECT_EQ(BestiaryUI::BackWeaponIndex(0, 5), 4);
  EXPECT_EQ(BestiaryUI::BackWeaponIndex(4, 5), 3);
  EXPECT_EQ(BestiaryUI::NextWeaponIndex(0, 1), 0);
  EXPECT_EQ(BestiaryUI::BackWeaponIndex(0, 1), 0);
}

}  // namespace
}  // namespace torchward
