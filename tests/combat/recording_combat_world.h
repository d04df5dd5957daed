#pragma once

// What the tests of the combat rules share: a world that records every call the rules make,
// and a table row for one fight (the hero, the enemy, and everything a fight should leave
// behind). The entities have no cards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "combat/combat_engine.h"
#include "combat/combat_world.h"
#include "content/lookup_error.h"
#include "content/weapon_data.h"

namespace torchward::testing {

inline WeaponData Arm(const std::string& name, int value, const std::string& effect = "",
                      const std::string& soundPrefix = "blade") {
  WeaponData weapon;
  weapon.name = name;
  weapon.value = value;
  weapon.effect = effect;
  weapon.soundPrefix = soundPrefix;
  weapon.rarity = 2;
  return weapon;
}

// Every call of the rules as one line, in order. Area attacks also hit the enemies a test
// puts next to the centre, so that their order against the rest of the fight shows.
class RecordingWorld final : public CombatWorld {
 public:
  void PlaySound(const std::string& prefix) override {
    calls.push_back("sound " + prefix + (context ? " " + context() : ""));
  }
  void WriteLog(const std::string& line) override { calls.push_back("log " + line); }
  void Shake(const Pawn& pawn) override { calls.push_back("shake " + pawn.Name); }
  void PlaySlash(const Pawn& pawn, bool fire) override {
    calls.push_back((fire ? "fire slash " : "slash ") + pawn.Name);
  }
  void AddRunCoins(int added) override {
    coins += added;
    calls.push_back("coins " + std::to_string(added));
  }
  WeaponData FreshWeapon(const std::string& name) override {
    calls.push_back("fetch " + name);
    for (const WeaponData& weapon : catalogue) {
      if (weapon.name == name) {
        return weapon;
      }
    }
    throw LookupError("no weapon " + name);
  }
  void AreaDamage(const Pawn& centre, int value) override {
    calls.push_back("area " + std::to_string(value) + " around " + centre.Name);
    HitNeighbours(value);
  }
  void AreaFireDamage(const Pawn& centre, int value, const Card* spared) override {
    calls.push_back("fire area " + std::to_string(value) + " around " + centre.Name + " sparing " +
                    (spared != nullptr ? spared->Name : "nothing"));
    HitNeighbours(value);
  }

  std::vector<std::string> calls;
  int coins = 0;
  std::vector<Enemy*> neighbours;
  std::vector<WeaponData> catalogue = {Arm("Necro axe", 5, "", "axe"), Arm("Axe", 3, "", "axe"),
                                       Arm("Sword", 2)};
  // Appended to each sound, to show what had happened by then.
  std::function<std::string()> context;

 private:
  void HitNeighbours(int value) {
    for (Enemy* enemy : neighbours) {
      enemy->TakeDamage(value);
    }
  }
};

// "Sword 4", or "unarmed".
inline std::string InHand(const Hero& hero) {
  return hero.Weapon ? hero.Weapon->name + " " + std::to_string(hero.Weapon->value) : "unarmed";
}

struct HeroSpec {
  int health = 10;
  int maxHealth = 10;
  std::string effect = "";
  std::optional<WeaponData> weapon = std::nullopt;
  bool raged = false;
  bool immortal = false;
};

struct EnemySpec {
  int health = 5;
  // 0: the health it has.
  int maxHealth = 0;
  std::string name = "Goblin";
  std::string type = "";
  // The area attacks reach it.
  bool inArea = false;
};

struct Outcome {
  int heroHealth = 0;
  std::string weapon = "";
  int enemyHealth = 0;
  bool enemyHurt = true;
  bool raged = false;
  bool immortal = false;
  int coins = 0;
  std::vector<std::string> calls = {};
};

struct FightCase {
  const char* what;
  HeroSpec hero;
  EnemySpec enemy;
  Outcome expect;
};

inline Hero MakeHero(const HeroSpec& spec) {
  Hero hero;
  hero.Name = "Knight";
  hero.Health = spec.health;
  hero.MaxHealth = spec.maxHealth;
  hero.Effect = spec.effect;
  hero.Weapon = spec.weapon;
  hero.isRaged = spec.raged;
  hero.isImmortal = spec.immortal;
  return hero;
}

inline Enemy MakeEnemy(const EnemySpec& spec) {
  Enemy enemy;
  enemy.Name = spec.name;
  enemy.Health = spec.health;
  enemy.MaxHealth = spec.maxHealth != 0 ? spec.maxHealth : spec.health;
  enemy.TypeEnemy = spec.type;
  return enemy;
}

// Runs one fight of a table and checks all it left behind.
inline void ExpectFight(const FightCase& c) {
  SCOPED_TRACE(c.what);
  Hero hero = MakeHero(c.hero);
  Enemy enemy = MakeEnemy(c.enemy);
  RecordingWorld world;
  if (c.enemy.inArea) {
    world.neighbours.push_back(&enemy);
  }

  CombatEngine::BattleEntities(hero, enemy, world);

  EXPECT_EQ(hero.Health, c.expect.heroHealth);
  EXPECT_EQ(InHand(hero), c.expect.weapon);
  EXPECT_EQ(enemy.Health, c.expect.enemyHealth);
  EXPECT_EQ(enemy.isDamaged, c.expect.enemyHurt);
  EXPECT_EQ(hero.isRaged, c.expect.raged);
  EXPECT_EQ(hero.isImmortal, c.expect.immortal);
  EXPECT_EQ(world.coins, c.expect.coins);
  EXPECT_EQ(world.calls, c.expect.calls);
}

}  // namespace torchward::testing
