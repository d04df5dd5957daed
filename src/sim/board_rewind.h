#pragma once

#include "board/run_snapshot.h"
#include "engine/memory_folder.h"
#include "engine/random.h"
#include "profile/user_data.h"
#include "sim/sim_game.h"

namespace torchward {
class EncounterFlow;
class HeroAbilities;
class RunKeeper;
}  // namespace torchward

namespace torchward::sim {

// Lets a player try a move on the live board and take it back: made on a board that takes
// input, it keeps the run (cards, hero, counters), the random source, the profile and the data
// folder; Rewind puts them all back, whatever the tried turns did, the hero's death included.
// While it lives the run's keeper looks away, so tries are neither saved nor counted as turns.
class BoardRewind {
 public:
  explicit BoardRewind(SimGame& game);
  ~BoardRewind();
  BoardRewind(const BoardRewind&) = delete;
  BoardRewind& operator=(const BoardRewind&) = delete;

  void Rewind();

 private:
  SimGame& game_;
  RunSnapshot run_;
  engine::Random random_;
  UserData profile_;
  engine::MemoryFolder::Files files_;
  SimGame::RunCount count_;
  RunKeeper* keeper_ = nullptr;
  // The run's screen outlives the tries: what it holds is looked up once.
  EncounterFlow* flow_ = nullptr;
  HeroAbilities* abilities_ = nullptr;
  bool keeperWasEnabled_ = false;
};

}  // namespace torchward::sim
