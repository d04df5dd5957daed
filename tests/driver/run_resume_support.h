#pragma once

// What the tests of a resumed run share: the part of a driver state that a saved run must
// give back, and a few turns of play as script lines.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace torchward::testing {

// The run of a state: the board, the hero, the run's counters and whether the board is free,
// without what only says when the state was read (frame, time, log) or what lies outside the
// run (the profile, which a run's set-up changes).
inline nlohmann::json RunOf(const nlohmann::json& state) {
  nlohmann::json run;
  for (const char* member : {"scene", "busy", "monsterSkill", "hero", "cards", "run",
                             "couldDownHability", "couldDownAd", "panels"}) {
    run[member] = state.at(member);
  }
  run["turns"] = state.at("screen").value("runTurns", -1);
  return run;
}

// A neighbour of the hero's card on the board of a state: below it, else above it.
inline std::pair<int, int> NeighbourOfHero(const nlohmann::json& state) {
  const int row = state.at("hero").at("pos").at(0);
  const int column = state.at("hero").at("pos").at(1);
  return {row < 2 ? row + 1 : row - 1, column};
}

// Five turns from the hero's starting card, by roads that each end with the board free: a
// walk, a kill (its loot replaced), coins taken, a fight the enemy survives, and a walk.
inline const std::vector<std::string>& SomeTurns() {
  static const std::vector<std::string> turns = {
      "hero weapon Sword 30",
      "hero health 20",
      "deal 1 2 empty",
      "tap 1 2",
      "wait 1",
      "deal 1 1 enemy Goblin 4",
      "tap 1 1",
      "wait 1.5",
      "deal 1 1 item Coin 12",
      "tap 1 1",
      "wait 1",
      "deal 0 1 enemy Goblin 90",
      "tap 0 1",
      "wait 1.5",
      "deal 2 1 empty",
      "tap 2 1",
      "wait 1",
  };
  return turns;
}

}  // namespace torchward::testing
