#pragma once

#include <cstdint>
#include <string_view>

namespace torchward {

// What a card holds. Chests are enemies; coin heaps and spikes are items.
enum class ActiveEntity : std::int32_t { None = 0, Enemy = 1, Hero = 2, Item = 3, Weapon = 4 };

constexpr std::string_view ActiveEntityName(ActiveEntity kind) {
  switch (kind) {
    case ActiveEntity::Enemy:
      return "Enemy";
    case ActiveEntity::Hero:
      return "Hero";
    case ActiveEntity::Item:
      return "Item";
    case ActiveEntity::Weapon:
      return "Weapon";
    case ActiveEntity::None:
      break;
  }
  return "None";
}

}  // namespace torchward
