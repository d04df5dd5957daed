#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_position.h"

namespace torchward {

// What taking one card next to the hero would do, worked out before the move is made: the
// hero's numbers after it, and what may follow by chance.
struct MoveOutcome {
  // The card the move takes.
  BoardPosition pos;
  std::int32_t healthAfter = 0;
  // The weapon in hand after the move; none: unarmed.
  std::optional<std::string> weaponAfter;
  std::int32_t damageAfter = 0;
  std::int32_t coinsGained = 0;
  std::int32_t healingGained = 0;
  // The move kills the hero.
  bool lethal = false;
  // The card is a weapon the hero may take or leave: the numbers are those of taking it.
  bool weaponChoice = false;
  // The enemy's health once the fight and its reaction are over; none when no enemy is fought.
  std::optional<std::int32_t> enemyHealthAfter;
  // What may happen beyond the numbers, by chance or as a reaction, as short keys:
  // "chestLoot", "mayRaiseSpikes", "splits", "healsToFull", "vampires", "lastStandFury".
  std::vector<std::string> notes;

  bool operator==(const MoveOutcome&) const = default;
};

}  // namespace torchward
