#pragma once

#include <array>
#include <functional>
#include <optional>

#include "board/board_position.h"
#include "engine/input.h"
#include "engine/math.h"

namespace torchward {

// Follows the player's hands over the board from frame to frame: a press (a finger, or the
// primary mouse button) chooses the card it began on when it is let go there, so a press can
// rest on a card first; one that leaves its card, or that began while the board took no
// input, chooses nothing. A press resting on its card, an arrow key held down, or the mouse
// pointer resting on a card over the preview delay aims at that card: the turn controller
// shows what the move there would do. Plain logic over the engine's input, so that the turn
// controller and a test read it alike.
class BoardPointer {
 public:
  // How long a press, a key or the pointer rests before it aims.
  static constexpr double kPreviewDelay = 0.35;

  // The board position of the card under a screen point, if any.
  using CardAt = std::function<std::optional<BoardPosition>(engine::Vec2)>;
  // The arrow keys, in the order in which one of them wins over another.
  using Arrows = std::array<engine::Key, 4>;

  struct Reading {
    // A press let go on the card it began on, with the point it was let go at.
    std::optional<engine::Vec2> chosenPoint;
    std::optional<BoardPosition> chosen;
    // The card a resting press or pointer aims at.
    std::optional<BoardPosition> aimed;
    // The arrow key held over the delay (none aims with a press or the pointer).
    std::optional<engine::Key> aimedKey;
  };

  // Reads this frame. `free`: the board takes input now.
  Reading Update(const engine::Input& input, double now, bool free, const CardAt& cardAt,
                 const Arrows& arrows);
  // What Update would read now, changing nothing.
  Reading Peek(const engine::Input& input, double now, bool free, const CardAt& cardAt,
               const Arrows& arrows) const;

 private:
  struct Press {
    std::optional<int> touchId;  // none: the mouse button
    std::optional<BoardPosition> card;
    double since = 0;
    // Began while the board took input, and has not left its card.
    bool counts = false;
  };
  struct Rest {
    std::optional<BoardPosition> card;
    double since = 0;
  };
  struct HeldKey {
    engine::Key key = engine::Key::kUp;
    double since = 0;
  };
  struct State {
    std::optional<Press> press;
    Rest hover;
    std::optional<HeldKey> key;
  };

  static Reading Advance(State& state, const engine::Input& input, double now, bool free,
                         const CardAt& cardAt, const Arrows& arrows);

  State state_;
};

}  // namespace torchward
