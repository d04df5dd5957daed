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

// The cards, hero and counters a driver state shows, in the shape SavedRunAsShown gives a save.
inline nlohmann::json ShownRun(const nlohmann::json& state) {
  nlohmann::json hero = state.at("hero");
  hero.erase("damage");
  return {{"cards", state.at("cards")},
          {"hero", hero},
          {"coins", state.at("run").at("coins")},
          {"gems", state.at("run").at("gems")},
          {"couldDownHability", state.at("couldDownHability")},
          {"couldDownAd", state.at("couldDownAd")},
          {"turns", state.at("screen").value("runTurns", -1)}};
}

// What a "run.json" holds, as a driver state would show it (ShownRun); null for no save.
inline nlohmann::json SavedRunAsShown(const nlohmann::json& saved) {
  if (saved.is_null()) {
    return nullptr;
  }
  nlohmann::json cards = nlohmann::json::array();
  nlohmann::json heroPos;
  for (const nlohmann::json& card : saved.at("cards")) {
    nlohmann::json shown = {{"pos", card.at("pos")},     {"kind", card.at("kind")},
                            {"name", card.at("name")},   {"health", card.at("health")},
                            {"value", card.at("value")}, {"damage", card.at("damage")}};
    if (card.at("kind") == "Enemy") {
      shown["maxHealth"] = card.at("enemy").at("maxHealth");
      shown["type"] = card.at("enemy").at("typeEnemy");
    }
    if (card.at("kind") == "Hero") {
      heroPos = card.at("pos");
    }
    cards.push_back(std::move(shown));
  }
  const nlohmann::json& hero = saved.at("hero");
  const nlohmann::json& weapon = hero.at("weapon");
  return {{"cards", cards},
          {"hero",
           {{"name", hero.at("name")},
            {"health", hero.at("health")},
            {"maxHealth", hero.at("maxHealth")},
            {"weapon", weapon.is_null() ? weapon : weapon.at("name")},
            {"effect", hero.at("effect")},
            {"isRaged", hero.at("isRaged")},
            {"isImmortal", hero.at("isImmortal")},
            {"pos", heroPos}}},
          {"coins", saved.at("coins")},
          {"gems", saved.at("gems")},
          {"couldDownHability", saved.at("couldDownHability")},
          {"couldDownAd", saved.at("couldDownAd")},
          {"turns", saved.at("turns")}};
}

// What is dealt next to the hero before each turn of a quick player: a walk, a kill (its loot
// replaced), coins taken, a fight the enemy survives, and so on round the roads of a turn.
inline const std::vector<std::string>& QuickTurnCards() {
  static const std::vector<std::string> cards = {
      "empty",          "enemy Goblin 4", "item Coin 12", "enemy Goblin 90", "empty",
      "enemy Goblin 3", "item Coin 5",    "empty",        "enemy Goblin 2",  "empty",
  };
  return cards;
}

}  // namespace torchward::testing
