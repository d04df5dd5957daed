#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/board_position.h"

namespace torchward::sim {

class SimGame;

// What a player does next on a board that takes input: use the ability (which takes no
// turn), or take the card one step from the hero, answering the weapon choice if it asks.
struct Decision {
  bool useAbility = false;
  BoardPosition step;
  bool takeWeapon = false;
};

// A way of playing. Asked only while the board takes input and the hero lives.
class Policy {
 public:
  virtual ~Policy() = default;
  virtual Decision Choose(SimGame& game) = 0;
};

// "greedy" or "planner", with its own choices drawn from the seed; none for another name.
std::unique_ptr<Policy> MakePolicy(const std::string& name, std::uint64_t seed);

}  // namespace torchward::sim
