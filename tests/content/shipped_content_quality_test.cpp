// Checks of the shipped content beyond the names the rules test: pictures and texts, the
// difficulty curve, prices, hit sounds, and that our own files hold nothing the loader would
// quietly ignore or half-read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "content/shipped_content.h"

namespace torchward {
namespace {

using shipped::Content;
using shipped::ReadResource;
using shipped::Shipped;

TEST(ShippedContent, EveryRecordHasTextsAndAPicture) {
  const Shipped& c = Content();
  for (const auto* heroes : {&c.heroes, &c.heroesEs}) {
    for (const HeroData& hero : *heroes) {
      EXPECT_FALSE(hero.description.empty()) << hero.name;
      EXPECT_FALSE(hero.habilityDescription.empty()) << hero.name;
      EXPECT_EQ(hero.sprite.rfind("Sprites/Heroes/", 0), 0u) << hero.name;
    }
  }
  for (const auto* enemies : {&c.enemies, &c.enemiesEs}) {
    for (const EnemyData& enemy : *enemies) {
      EXPECT_FALSE(enemy.description.empty()) << enemy.name;
      EXPECT_EQ(enemy.sprite.rfind("Sprites/Enemies/", 0), 0u) << enemy.name;
    }
  }
  for (const auto* weapons : {&c.weapons, &c.weaponsEs}) {
    for (const WeaponData& weapon : *weapons) {
      EXPECT_FALSE(weapon.description.empty()) << weapon.name;
      EXPECT_EQ(weapon.sprite.rfind("Sprites/Weapons/", 0), 0u) << weapon.name;
    }
  }
  for (const ItemData& item : c.items) {
    EXPECT_EQ(item.sprite.rfind("Sprites/Items/", 0), 0u) << item.name;
  }
  // Resource paths carry no extension; the picture loader adds what it needs.
  std::set<std::string> paths;
  for (const auto& hero : c.heroes) {
    paths.insert(hero.sprite);
  }
  for (const auto& enemy : c.enemies) {
    paths.insert(enemy.sprite);
  }
  for (const auto& weapon : c.weapons) {
    paths.insert(weapon.sprite);
  }
  for (const auto& item : c.items) {
    paths.insert(item.sprite);
  }
  for (const std::string& path : paths) {
    EXPECT_EQ(path.find('.'), std::string::npos) << path;
  }
}

// The tier climbs by one every hundred coins; every tier up to 10 has new enemies, and
// bosses wait for the later tiers.
TEST(ShippedContent, TheDifficultyCurveHasSomethingToClimb) {
  const auto& enemies = Content().enemies;
  std::map<std::int32_t, int> perTier;
  for (const EnemyData& enemy : enemies) {
    SCOPED_TRACE(enemy.name);
    EXPECT_GE(enemy.tier, 0);
    EXPECT_LE(enemy.tier, 10);
    EXPECT_GE(enemy.health + enemy.healthDeviance[0], 1);
    EXPECT_GE(enemy.price, 0);
    if (enemy.name != "Chest") {
      ++perTier[enemy.tier];
    }
    if (enemy.typeEnemy.rfind("Boss", 0) == 0) {
      EXPECT_GE(enemy.tier, 5);
    }
  }
  for (std::int32_t tier = 0; tier <= 10; ++tier) {
    EXPECT_GE(perTier[tier], 1) << "tier " << tier;
  }

  std::set<std::int32_t> rarities;
  for (const WeaponData& weapon : Content().weapons) {
    SCOPED_TRACE(weapon.name);
    EXPECT_GE(weapon.value, 1);
    EXPECT_GE(weapon.price, 0);
    rarities.insert(weapon.rarity);
  }
  for (std::int32_t rarity = 0; rarity <= 10; ++rarity) {
    EXPECT_EQ(rarities.count(rarity), 1u) << "rarity " << rarity;
  }
}

TEST(ShippedContent, UpgradePricesArePositiveAndRise) {
  for (const HeroData& hero : Content().heroes) {
    SCOPED_TRACE(hero.name);
    ASSERT_FALSE(hero.upgradeCosts.empty());
    EXPECT_GT(hero.upgradeCosts[0], 0);
    EXPECT_TRUE(std::is_sorted(hero.upgradeCosts.begin(), hero.upgradeCosts.end()));
  }
}

// Hit sounds are picked by name prefix: a weapon prefix that begins another prefix in use
// would mix the two sounds.
TEST(ShippedContent, WeaponSoundPrefixesPickOnlyTheirOwnClips) {
  std::set<std::string> weaponPrefixes;
  for (const WeaponData& weapon : Content().weapons) {
    EXPECT_FALSE(weapon.soundPrefix.empty()) << weapon.name;
    weaponPrefixes.insert(weapon.soundPrefix);
  }
  std::set<std::string> all = {"chest",       "hero_hurt",     "bottle",
                               "coin_pickup", "weapon_pickup", "Dragon_Roar",
                               "ui_click",    "hero_death",    "game_over"};
  all.insert(weaponPrefixes.begin(), weaponPrefixes.end());
  for (const std::string& prefix : weaponPrefixes) {
    for (const std::string& other : all) {
      if (other != prefix) {
        EXPECT_NE(other.rfind(prefix, 0), 0u) << prefix << " also picks " << other;
        EXPECT_NE(prefix.rfind(other, 0), 0u) << other << " also picks " << prefix;
      }
    }
  }
}

// Our own files carry only members the records know, so a misspelt optional member cannot
// quietly fall back to its default (the loader itself ignores unknown members).
TEST(ShippedContent, FilesCarryOnlyKnownMembers) {
  const std::map<std::string, std::set<std::string>> known = {
      {"heroes",
       {"health", "name", "sprite", "weapon", "effect", "description", "isgems", "upgradeCosts",
        "weaponFilter", "itemFilter", "nextUpgradeCost", "habilityDescription", "precedence"}},
      {"enemies",
       {"health", "healthDeviance", "name", "typeEnemy", "tier", "sprite", "description", "price"}},
      {"weapons",
       {"name", "value", "valueDeviance", "effect", "rarity", "sprite", "soundPrefix",
        "description", "price"}},
      {"items", {"name", "value", "effect", "rarity", "sprite"}},
  };
  for (const std::string file : {"heroes", "heroes_espanol", "enemies", "enemies_espanol",
                                 "weapons", "weapons_espanol", "items"}) {
    SCOPED_TRACE(file);
    const auto& members = known.at(file.substr(0, file.find('_')));
    const auto document = nlohmann::json::parse(ReadResource(file), nullptr, false);
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document.size(), 1u);
    ASSERT_TRUE(document.contains("gameData"));
    for (const auto& record : document["gameData"]) {
      for (const auto& [member, unused] : record.items()) {
        EXPECT_EQ(members.count(member), 1u) << member;
      }
    }
  }
}

// Breaking the shipped text anywhere must give a load error, never a crash or a silently
// shorter list.
TEST(ShippedContent, TruncatedFilesFailToLoad) {
  const std::string text = ReadResource("enemies");
  ASSERT_FALSE(text.empty());
  const std::size_t end = text.rfind('}');
  for (std::size_t length = 0; length < end; length += 13) {
    EXPECT_THROW(ParseGameData<EnemyData>(std::string_view(text).substr(0, length), "enemies"),
                 ContentError)
        << "cut at " << length;
  }
}

}  // namespace
}  // namespace torchward
