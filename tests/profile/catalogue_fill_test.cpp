// What the four catalogues share: the language rule that picks their files, the refill
// after a language change, loading faults, and their creation together with the profile
// holder. The small fixture world marks every description "EN ..." or "ES ...", and carries
// an "items_espanol" file that must never be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "content/hero_repository.h"
#include "content/item_repository.h"
#include "content/lookup_error.h"
#include "content/weapon_repository.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::ContentFixture;
using testing::GameFixture;

template <class Record>
std::vector<std::string> Descriptions(const std::vector<std::shared_ptr<const Record>>& list) {
  std::vector<std::string> texts;
  for (const auto& record : list) {
    texts.push_back(record->description);
  }
  return texts;
}

// "EN" or "ES" when every record of the list is of that language, else "mixed".
template <class Record>
std::string LanguageOf(const std::vector<std::shared_ptr<const Record>>& list) {
  std::string language;
  for (const std::string& text : Descriptions(list)) {
    const std::string mark = text.substr(0, 2);
    if (language.empty()) {
      language = mark;
    } else if (language != mark) {
      return "mixed";
    }
  }
  return language;
}

std::vector<std::string> ItemNames() {
  std::vector<std::string> names;
  for (const ItemRecord& item : ItemRepository::Instance().Items) {
    names.push_back(item->name);
  }
  return names;
}

const std::vector<std::string> kItemNames = {"Health Potion", "Coin", "Spikes"};

void StoreProfileWithLanguage(const GameFixture& game, int language) {
  UserData stored = UserSettingsRepository::FreshProfile();
  stored.language = language;
  testing::StoreProfile(game.DataFile("userData.bin"), stored);
}

// Code 2 is Spanish; every other code is English. The stored code is repaired to -1 when it
// is 0 or below, so the codes below 1 are set in memory before the refill.
TEST(CatalogueLanguage, CodeTwoPicksTheSpanishFilesAndItemsAlwaysComeFromItems) {
  struct Case {
    int language;
    const char* expected;
  };
  const Case cases[] = {{-1, "EN"}, {0, "EN"}, {1, "EN"}, {2, "ES"}, {3, "EN"}, {-2, "EN"}};
  GameFixture game(ContentFixture("small"));
  UserSettingsRepository& profile = UserSettingsRepository::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language));
    profile.UserData.language = c.language;
    profile.FillDataRepositories();
    const EnemyRepository& enemies = EnemyRepository::Instance();
    const WeaponRepository& weapons = WeaponRepository::Instance();
    EXPECT_EQ(LanguageOf(enemies.Enemies), c.expected);
    EXPECT_EQ(LanguageOf(enemies.PlayerEnemies), c.expected);
    EXPECT_EQ(enemies.Enemies.size(), 4u);
    EXPECT_EQ(enemies.PlayerEnemies.size(), 3u);
    EXPECT_EQ(LanguageOf(weapons.Weapons), c.expected);
    EXPECT_EQ(LanguageOf(weapons.PlayerWeapons), c.expected);
    EXPECT_EQ(weapons.Weapons.size(), 5u);
    EXPECT_EQ(weapons.PlayerWeapons.size(), 4u);
    EXPECT_EQ(LanguageOf(HeroRepository::Instance().Heroes), c.expected);
    EXPECT_EQ(HeroRepository::Instance().Heroes.size(), 5u);
    EXPECT_EQ(ItemNames(), kItemNames);
  }
}

// A screen opened with a stored language loads that language in every catalogue, including
// the lists the catalogues' own creation step loads.
TEST(CatalogueLanguage, AScreenLoadsTheStoredLanguage) {
  for (const int language : {2, 1, -1}) {
    SCOPED_TRACE(language);
    GameFixture game(ContentFixture("small"));
    StoreProfileWithLanguage(game, language);
    const char* expected = language == 2 ? "ES" : "EN";
    EXPECT_EQ(LanguageOf(EnemyRepository::Instance().Enemies), expected);
    EXPECT_EQ(LanguageOf(WeaponRepository::Instance().Weapons), expected);
    EXPECT_EQ(LanguageOf(HeroRepository::Instance().Heroes), expected);
    EXPECT_EQ(ItemNames(), kItemNames);
    // The next screen reads the files again.
    UserSettingsRepository::Instance().UserData.language = language == 2 ? 1 : 2;
    UserSettingsRepository::Instance().Save();
    game.NextScreen();
    const char* other = language == 2 ? "EN" : "ES";
    EXPECT_EQ(LanguageOf(EnemyRepository::Instance().PlayerEnemies), other);
    EXPECT_EQ(LanguageOf(HeroRepository::Instance().Heroes), other);
  }
}

// Whichever catalogue a screen reaches first, the profile is loaded before any catalogue
// reads the language, each catalogue exists once, and the unlocked lists hold the very
// records of the full lists.
TEST(CatalogueCreation, AnyCatalogueMayBeReachedFirst) {
  enum class First { kEnemies, kWeapons, kHeroes, kItems, kProfile };
  for (const First first :
       {First::kEnemies, First::kWeapons, First::kHeroes, First::kItems, First::kProfile}) {
    SCOPED_TRACE(static_cast<int>(first));
    GameFixture game(ContentFixture("small"));
    StoreProfileWithLanguage(game, 2);
    switch (first) {
      case First::kEnemies:
        EnemyRepository::Instance();
        break;
      case First::kWeapons:
        WeaponRepository::Instance();
        break;
      case First::kHeroes:
        HeroRepository::Instance();
        break;
      case First::kItems:
        ItemRepository::Instance();
        break;
      case First::kProfile:
        UserSettingsRepository::Instance();
        break;
    }
    const EnemyRepository& enemies = EnemyRepository::Instance();
    const WeaponRepository& weapons = WeaponRepository::Instance();
    EXPECT_EQ(LanguageOf(enemies.Enemies), "ES");
    EXPECT_EQ(LanguageOf(weapons.Weapons), "ES");
    EXPECT_EQ(LanguageOf(HeroRepository::Instance().Heroes), "ES");
    EXPECT_EQ(enemies.PlayerEnemies.size(), 3u);
    EXPECT_EQ(weapons.PlayerWeapons.size(), 4u);
    for (const EnemyRecord& enemy : enemies.PlayerEnemies) {
      EXPECT_TRUE(std::any_of(enemies.Enemies.begin(), enemies.Enemies.end(),
                              [&](const EnemyRecord& e) { return e.get() == enemy.get(); }))
          << enemy->name << " is not a record of the full list";
    }
    for (const WeaponRecord& weapon : weapons.PlayerWeapons) {
      EXPECT_TRUE(std::any_of(weapons.Weapons.begin(), weapons.Weapons.end(),
                              [&](const WeaponRecord& w) { return w.get() == weapon.get(); }))
          << weapon->name << " is not a record of the full list";
    }
    engine::Scene& scene = game.runtime.ActiveScene();
    EXPECT_EQ(scene.FindComponents<EnemyRepository>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<WeaponRepository>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<HeroRepository>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<UserSettingsRepository>().size(), 1u);
    EXPECT_NE(scene.FindByName("EnemyRepository"), nullptr);
    EXPECT_NE(scene.FindByName("UserSettingsRepository"), nullptr);
  }
}

// Damaged content files leave empty lists, one error line naming the file per load, and
// catalogues that still answer. "enemies" is empty, "weapons" is cut short, "heroes" has the
// wrong shape, and "items" is missing.
TEST(CatalogueLoading, AFaultyFileGivesAnEmptyListAndOneErrorLine) {
  GameFixture game(ContentFixture("damaged"));
  EnemyRepository& enemies = EnemyRepository::Instance();
  WeaponRepository& weapons = WeaponRepository::Instance();
  HeroRepository& heroes = HeroRepository::Instance();

  struct Case {
    const char* file;
    std::function<void()> load;
    std::function<bool()> empty;
  };
  const Case cases[] = {
      {"enemies", [&] { enemies.FillEnemiesPlayerList(); },
       [&] { return enemies.Enemies.empty() && enemies.PlayerEnemies.empty(); }},
      {"weapons", [&] { weapons.FillWeaponsPlayerList(); },
       [&] { return weapons.Weapons.empty() && weapons.PlayerWeapons.empty(); }},
      {"heroes", [&] { heroes.FillHeroList(); }, [&] { return heroes.Heroes.empty(); }},
      {"items", [&] { ItemRepository::Instance(); },
       [&] { return ItemRepository::Instance().Items.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    game.log.Clear();
    c.load();
    EXPECT_TRUE(c.empty());
    const std::vector<std::string> errors = game.log.Texts(engine::LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(game.log.Texts());
    EXPECT_EQ(errors[0].rfind(std::string("Cannot load ") + c.file + " data!", 0), 0u) << errors[0];
  }
  // An empty text gives exactly the plain line.
  game.log.Clear();
  enemies.FillEnemiesPlayerList();
  EXPECT_EQ(game.log.Texts(), (std::vector<std::string>{"Cannot load enemies data!"}));

  EXPECT_TRUE(enemies.GetEnemiesByTier(0).empty());
  EXPECT_THROW(enemies.GetRandomEnemyByTier(3, testing::Rng()), LookupError);
  EXPECT_THROW(enemies.GetEnemyByName("Chest"), LookupError);
  EXPECT_THROW(weapons.GetWeaponByTierWeight(2, {}, testing::Rng()), LookupError)
      << "no sword to fall back on";
  EXPECT_THROW(ItemRepository::Instance().GetItemByName("random", {}, testing::Rng()), LookupError)
      << "no coin to fall back on";
}

}  // namespace
}  // namespace torchward
