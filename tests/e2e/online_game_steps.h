#pragma once

// Steps of the shipped game with a backend, driven through its piped script: the backend
// answers in real time, so each step is sent again and the state read until it shows what the
// step waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/piped_game.h"
#include "support/run_program.h"

namespace torchward::testing {

// How long the backend may take to answer a step, in real time.
inline constexpr std::chrono::seconds kBackendPatience{20};

// Runs `step` and reads the state until `done` holds of it, in real time; the last state.
inline nlohmann::json Await(PipedGame& game, const std::filesystem::path& errors,
                            const std::string& what, const std::vector<std::string>& step,
                            const std::function<bool(const nlohmann::json&)>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kBackendPatience;
  nlohmann::json state;
  do {
    for (const std::string& line : step) {
      game.Send(line);
    }
    state = game.State();
    if (state.is_null()) {
      ADD_FAILURE() << "no state while waiting for " << what << "\n" << ReadFile(errors);
      return state;
    }
    if (done(state)) {
      return state;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  ADD_FAILURE() << "never " << what << "; last state: " << state.dump() << "\n" << ReadFile(errors);
  return state;
}

// Whether the state's log (the lines since the last state) holds `line`.
inline bool Logged(const nlohmann::json& state, const std::string& line) {
  for (const nlohmann::json& each : state["log"]) {
    if (each == line) {
      return true;
    }
  }
  return false;
}

// A run from the menu that banks `coins`, given up at once, back on the menu.
inline void PlayARunToTheMenu(PipedGame& game, const std::filesystem::path& errors, int coins) {
  game.Send("press PlayGame");
  game.Send("frames 2");
  game.Send("runcoins " + std::to_string(coins));
  game.Send("press GiveUp");
  game.Send("press StartDie");
  Await(game, errors, "on the game-over screen", {"wait 0.5"},
        [](const nlohmann::json& state) { return state["scene"] == "GameOver"; });
  game.Send("press GoToMenu");
  game.Send("frames 2");
}

// The menu's state once the rookie board answered with rows, or the last answer after
// kBackendPatience. Each opening empties the list and asks again; its answer is awaited before
// the next, which would drop it as stale. A run's statistic may land after the first answers.
inline nlohmann::json RookieBoardWithRows(PipedGame& game, const std::filesystem::path& errors) {
  nlohmann::json menu;
  const auto deadline = std::chrono::steady_clock::now() + kBackendPatience;
  do {
    game.Send("press CloseStatistics");
    game.Send("press OpenStatistics");
    menu = Await(game, errors, "the rookie board's answer", {"wait 0.2"},
                 [](const nlohmann::json& state) {
                   return Logged(state, "Received the following Leaderboard:");
                 });
  } while (menu["screen"]["leaderboard"]["rows"].empty() &&
           std::chrono::steady_clock::now() < deadline && !::testing::Test::HasFailure());
  return menu;
}

}  // namespace torchward::testing
