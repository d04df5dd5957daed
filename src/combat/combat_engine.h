#pragma once

namespace torchward {

class CombatWorld;
class Enemy;
class Hero;
class Item;
class Weapon;

// The rules of one encounter between the hero and what lies on the card it picked: a fight,
// a consumable, or a weapon taken from the board. Fixed rules on the current numbers, bent by
// named exceptions (effect codes, enemy types, enemy and weapon names). They change the
// entities' numbers and ask the world for sounds and slashes; they decide nothing about death,
// loot or the board, which the encounter flow does after each call. No state of its own.
class CombatEngine {
 public:
  static void BattleEntities(Hero& hero, Enemy& enemy, CombatWorld& world);
  static void ConsumeItem(Hero& hero, const Item& item, CombatWorld& world);
  static void GrabWeapon(Hero& hero, const Weapon& weapon, CombatWorld& world);
};

}  // namespace torchward
