/*
 * Tells which cards the hero can step to and whether the ability can be used at this moment.
 */
#include "sim/neighbour_moves.h"

#include "board/map_manager.h"
#include "engine/ui/button.h"
#include "sim/sim_game.h"

namespace torchward::sim {

std::vector<NeighbourMove> NeighbourMoves(SimGame& game) {
  std::vector<NeighbourMove> moves;
  for (const BoardPosition step :
       {BoardPosition{-1, 0}, BoardPosition{1, 0}, BoardPosition{0, -1}, BoardPosition{0, 1}}) {
    // A step with no card is left out. The order is fixed, so callers that draw a random number
    // per move stay repeatable.
    if (Card* card = game.Neighbour(step)) {
      moves.push_back({step, card});
    }
  }
  return moves;
}

bool AbilityReady(SimGame& game) {
  MapManager& manager = game.Manager();
  return manager.couldDownHability == 0 && manager.habilityButton != nullptr &&
         manager.habilityButton->Interactable();
}

}  // namespace torchward::sim
