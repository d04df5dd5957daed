#include "combat/combat_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/card.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/item.h"
#include "board/weapon.h"
#include "combat/combat_world.h"
#include "content/lookup_error.h"
#include "content/weapon_data.h"

namespace torchward {
namespace {

// Weapons heavy enough to crack a skeleton's bones; any other blade passes through.
constexpr std::array<std::string_view, 6> kSkeletonBreakers = {
    "Red Staff", "Mace", "Baton Spikes", "Big Hammer", "Necro axe", "Monkey sword"};
// Ghostly and fiery enemies ruin whatever weapon touches them.
constexpr std::array<std::string_view, 3> kWeaponBreakers = {"Ghosty", "Flamita", "Floim"};

// A hero this low on health triggers its last-stand effect.
constexpr int kLastStandHealth = 3;

template <std::size_t N>
bool OneOf(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Content numbers may be extreme; arithmetic on them saturates instead of overflowing.
int Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A chest is known by the name its card shows (the enemy's own name off the board).
bool IsChest(const Enemy& enemy) {
  const Card* card = enemy.GetCard();
  return (card != nullptr ? card->Name : enemy.Name) == "Chest";
}

// Puts a fresh copy of the catalogue's weapon in the hero's hand. A weapon missing from the
// catalogue is a content fault: it is logged and the hero keeps what it holds.
void EquipFreshWeapon(Hero& hero, const std::string& name, CombatWorld& world) {
  try {
    hero.AddWeapon(world.FreshWeapon(name));
  } catch (const LookupError& error) {
    world.WriteLog("No weapon \"" + name + "\" to equip: " + error.what());
  }
}

// What the enemy is to lose from an armed hit, after the weapon's own effect has paid out.
int ApplyWeaponEffect(Hero& hero, Enemy& enemy, const WeaponData& weapon, int damage, int wear,
                      CombatWorld& world) {
  const std::string& effect = weapon.effect;
  if (effect == "Gold") {
    world.AddRunCoins(wear);
  } else if (effect == "Leech") {
    hero.Heal(wear);
  } else if (effect == "AreaFire") {
    // Centred on the enemy, so it scorches the enemy's neighbours and never the enemy.
    world.AreaFireDamage(enemy, damage / 4, enemy.GetCard());
  } else if (effect == "AreaDamage") {
    // Centred on the hero: the enemy being fought is one of its neighbours and is hit too.
    world.AreaDamage(hero, damage);
  } else if (effect == "SlayMinotaur") {
    return enemy.TypeEnemy == "Minotaur" ? enemy.MaxHealth : wear;
  } else if (effect == "Killer") {
    return enemy.MaxHealth;
  }
  return wear;
}

void ArmedFight(Hero& hero, Enemy& enemy, CombatWorld& world) {
  // A copy: the weapon in hand may be replaced or removed below.
  const WeaponData weapon = *hero.Weapon;
  const int damage = hero.Damage();
  // What the weapon loses: never more than the enemy has left.
  const int wear = std::max(0, std::min(damage, enemy.Health));
  const int hit = ApplyWeaponEffect(hero, enemy, weapon, damage, wear, world);

  if (hero.Effect == "Ratizate" && enemy.Name == "Rats") {
    hero.Heal(enemy.Health);
    enemy.TakeDamage(enemy.Health);
  }

  world.PlaySound(weapon.soundPrefix);

  if (enemy.TypeEnemy == "Nude") {
    // Nothing to cut.
  } else if (enemy.TypeEnemy == "Skeleton" && !OneOf(weapon.name, kSkeletonBreakers)) {
    world.Shake(enemy);
  } else {
    enemy.TakeDamage(hit);
  }
  world.PlaySlash(enemy, weapon.name == "Red Staff");

  // The necromancer's axe feeds on the fight and only ever loses a sliver.
  const int loss = weapon.name == "Necro axe" ? 1 : wear;
  hero.SetDamage(Saturate(std::int64_t{hero.Damage()} - loss));

  if (hero.Damage() <= 0 || OneOf(enemy.Name, kWeaponBreakers)) {
    hero.RemoveWeapon();
  }
}

// What a mortal unarmed hero loses to an enemy of the given health.
int UnarmedLoss(const Hero& hero, int enemyHealth) {
  if (hero.Effect == "Death") {
    return enemyHealth >= 4 ? enemyHealth / 2 : 1;
  }
  return enemyHealth;
}

// The cry, slash and shake on the hero's card of the necromancers' last stands.
void ShowDarkLastStand(const Hero& hero, CombatWorld& world) {
  world.PlaySound("hero_hurt");
  world.PlaySlash(hero, false);
  world.Shake(hero);
}

// The hero's passive effect once the enemy has struck; the hero's effect names one rule.
void AfterUnarmedHit(Hero& hero, const Enemy& enemy, CombatWorld& world) {
  const std::string& effect = hero.Effect;
  const bool lastStand = hero.Health <= kLastStandHealth;
  if (effect == "Rage") {
    if (lastStand && !hero.isRaged) {
      world.PlaySound("hero_hurt");
      world.Shake(hero);
      world.PlaySlash(hero, false);
      hero.Heal(hero.MaxHealth);
      hero.InRage(true);
    }
  } else if (effect == "NecroRage") {
    if (lastStand && !hero.isRaged) {
      ShowDarkLastStand(hero, world);
      EquipFreshWeapon(hero, "Necro axe", world);
      hero.InRage(true);
    }
  } else if (effect == "DeadSummon") {
    // Never marks the hero raged, so it answers every low fight.
    if (lastStand && !hero.isRaged) {
      ShowDarkLastStand(hero, world);
    }
  } else if (effect == "SummonAxe") {
    if (lastStand) {
      world.PlaySound("hero_hurt");
      world.PlaySlash(hero, false);
      EquipFreshWeapon(hero, "Axe", world);
    }
  } else if (effect == "Rogue") {
    world.AddRunCoins(1);
  } else if (effect == "Ratizate") {
    if (enemy.Name == "Rats") {
      hero.Heal(enemy.Health);
    }
  }
}

void UnarmedFight(Hero& hero, Enemy& enemy, CombatWorld& world) {
  world.PlaySound("hero_hurt");
  const int heroHealthBefore = hero.Health;
  const int enemyHealthBefore = enemy.Health;

  if (hero.isImmortal) {
    // Immortality shields one blow and is spent.
    hero.Immortal(false);
  } else {
    hero.TakeDamage(UnarmedLoss(hero, enemyHealthBefore));
  }
  AfterUnarmedHit(hero, enemy, world);

  if (enemy.TypeEnemy == "Eater") {
    // It eats the blow and grows on it.
    enemy.Heal(enemy.Health);
  } else {
    enemy.TakeDamage(heroHealthBefore);
  }
}

}  // namespace

void CombatEngine::BattleEntities(Hero& hero, Enemy& enemy, CombatWorld& world) {
  if (IsChest(enemy)) {
    // A chest only ever takes a knock, and nothing wears on it.
    world.PlaySound("chest");
    world.WriteLog("Chest fight");
    enemy.TakeDamage(1);
    return;
  }
  if (hero.Damage() != 0) {
    ArmedFight(hero, enemy, world);
  } else {
    UnarmedFight(hero, enemy, world);
  }
}

void CombatEngine::ConsumeItem(Hero& hero, const Item& item, CombatWorld& world) {
  if (item.Effect == "Heal") {
    hero.Heal(item.Value);
    world.PlaySound("bottle");
  } else if (item.Effect == "Coin") {
    world.AddRunCoins(item.Value);
    world.PlaySound("coin_pickup");
  } else if (item.Effect == "Spikes") {
    world.PlaySound("hero_hurt");
    hero.TakeDamage(item.Value);
  }
}

void CombatEngine::GrabWeapon(Hero& hero, const Weapon& weapon, CombatWorld& world) {
  world.PlaySound("weapon_pickup");
  hero.AddWeapon(weapon.Name, weapon.Effect, weapon.Damage, 1, weapon.Sprite, weapon.SoundPrefix);
}

}  // namespace torchward
