// Content text seen before is not parsed again, but a file that changed is read as it is now.
#include "content/parsed_content_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/enemy_repository.h"
#include "support/temporary_directory.h"
#include "support/world_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::WorldFixture;

TEST(ParsedContentCache, AChangedFileIsParsedAgainOnTheNextScreen) {
  testing::TemporaryDirectory folder;
  // Works on a copy, because the test rewrites enemies.json.
  std::filesystem::copy(ContentFixture("small"), folder.Path(),
                        std::filesystem::copy_options::recursive);
  WorldFixture game(folder.Path());
  const std::string enemies = *testing::ReadBytes(folder.Path() / "enemies.json");
  // Without a match, the replace below would get npos as its position and throw.
  ASSERT_NE(enemies.find("\"Goblin\""), std::string::npos);
  EXPECT_EQ(EnemyRepository::Instance().GetEnemyByNameNormalList("Goblin")->name, "Goblin");
  const auto* cache = CurrentParsedContentCache();
  ASSERT_NE(cache, nullptr);
  // Entries are found by section name and the full text, so any edit makes a different key.
  EXPECT_NE(cache->Find<std::vector<EnemyData>>("enemies", enemies), nullptr);

  std::string renamed = enemies;
  // The 8 covers the six letters and both quotes. Only the first match changes, which must be the
  // record's name, as "Goblin" is also a type.
  renamed.replace(renamed.find("\"Goblin\""), 8, "\"Hobgoblin\"");
  testing::WriteBytes(folder.Path() / "enemies.json", renamed);
  // The new text is picked up when the screen changes; the same cache object is queried again
  // afterwards.
  game.NextScreen();
  EXPECT_EQ(EnemyRepository::Instance().GetEnemyByNameNormalList("Hobgoblin")->name, "Hobgoblin");
  EXPECT_EQ(cache->Find<std::vector<EnemyData>>("enemies", enemies), nullptr)
      << "the old text's records are gone";
}

}  // namespace
}  // namespace torchward
