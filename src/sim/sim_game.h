#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "board/board_position.h"
#include "engine/memory_folder.h"
#include "engine/runtime.h"
#include "sim/run_outcome.h"

namespace torchward {
class Card;
class EncounterFlow;
class MapManager;
}  // namespace torchward

namespace torchward::sim {

// The game as the balance simulator plays it: the real "Game" screen on a runtime of its own,
// headless, its data folder in memory (a fresh profile with the tutorial read), so a run leaves
// no file behind. Time runs ten times faster than a phone's: every wait of a turn's road is
// over by the next frame, in the same order. The run's keeper, which saves the run after every
// turn for a game killed midway, is switched off once the run is dealt: the simulator counts
// the turns and names what ended the run itself, by the run history's rules. One per process,
// as runtimes are.
class SimGame {
 public:
  SimGame();
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  engine::Runtime& Runtime() { return *runtime_; }
  engine::MemoryFolder& Files() { return *files_; }

  // Opens a new run of the hero (its name as the catalogue spells it) dealt from the seed.
  void StartRun(const std::string& hero, std::uint64_t seed);
  // Steps frames until the board takes input again, the weapon choice asks, or the run is over.
  // Throws std::runtime_error when the board stays held far longer than any turn.
  void Settle();
  bool RunOver();
  bool WeaponChoiceShown();

  MapManager& Manager();
  // The card next to the hero in that direction, or none at the board's edge.
  Card* Neighbour(BoardPosition step);
  // Starts the turn on that neighbour, as its arrow key does, and steps its first frame.
  void TakeTurn(BoardPosition step);
  // Turns taken in this run.
  std::int32_t Turns() const { return count_.turns; }
  // The turns and the card the last one took: what a tried move takes back.
  struct RunCount {
    std::int32_t turns = 0;
    std::string lastTaken;
  };
  const RunCount& Count() const { return count_; }
  void SetCount(RunCount count) { count_ = std::move(count); }
  // Clicks the button on the node of that name, as the driver's press does.
  void Press(const std::string& name);
  void UseAbility();

  // Gives the run up and plays its end.
  void GiveUp();
  // Plays the end of a run that is over and returns how it ended.
  RunOutcome FinishRun();

  void Step();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::MemoryFolder> files_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::string hero_;
  RunCount count_;
  // The run's encounter flow, looked up once per run: its weapon choice is asked every frame.
  EncounterFlow* flow_ = nullptr;
  bool gaveUp_ = false;
};

}  // namespace torchward::sim
