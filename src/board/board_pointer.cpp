/*
 * Turns touches, the mouse and the arrow keys into one reading a frame: what was chosen and what
 * is aimed at. Update and Peek both run Advance, which handles the press, then the arrow keys,
 * then the resting pointer; an aim found earlier keeps the later ones from aiming. The state holds
 * when each of them began, so Update has to run every frame for the delays to be measured rightly.
 */
#include "board/board_pointer.h"

#include <algorithm>

namespace torchward {
namespace {

// Null when no touch has the id; Advance takes that as the finger having been lifted.
const engine::Touch* FindTouch(const engine::Input& input, int id) {
  const auto& touches = input.Touches();
  const auto found = std::find_if(touches.begin(), touches.end(),
                                  [id](const engine::Touch& touch) { return touch.id == id; });
  return found == touches.end() ? nullptr : &*found;
}

bool Rested(double since, double now) {
  // A hair under the delay still counts, so that frame steps do not make it one frame late.
  return now - since >= BoardPointer::kPreviewDelay - 1e-6;
}

}  // namespace

BoardPointer::Reading BoardPointer::Update(const engine::Input& input, double now, bool free,
                                           const CardAt& cardAt, const Arrows& arrows) {
  return Advance(state_, input, now, free, cardAt, arrows);
}

BoardPointer::Reading BoardPointer::Peek(const engine::Input& input, double now, bool free,
                                         const CardAt& cardAt, const Arrows& arrows) const {
  State copy = state_;
  return Advance(copy, input, now, free, cardAt, arrows);
}

BoardPointer::Reading BoardPointer::Advance(State& state, const engine::Input& input, double now,
                                            bool free, const CardAt& cardAt, const Arrows& arrows) {
  Reading reading;
  if (!state.press) {
    // The first finger down wins over the mouse, as the first touch always has.
    const auto& touches = input.Touches();
    const auto began = std::find_if(touches.begin(), touches.end(), [](const engine::Touch& t) {
      return t.phase == engine::TouchPhase::kBegan;
    });
    if (began != touches.end()) {
      state.press = Press{began->id, cardAt(began->position), now, free};
    } else if (input.MouseButtonDown()) {
      state.press = Press{std::nullopt, cardAt(input.MousePosition()), now, free};
    }
    // A press beside the cards is kept but can choose nothing. Without this, letting go beside the
    // cards would match, since none equals none.
    if (state.press && !state.press->card) {
      state.press->counts = false;
    }
  }
  if (state.press) {
    Press& press = *state.press;
    const engine::Touch* touch = press.touchId ? FindTouch(input, *press.touchId) : nullptr;
    const engine::Vec2 point = touch != nullptr ? touch->position : input.MousePosition();
    // A vanished finger or a button no longer held also ends the press, so one whose release was
    // not reported does not stay on.
    const bool lifted = press.touchId ? touch == nullptr || input.TouchLifted(*press.touchId)
                                      : input.MouseButtonUp() || !input.MouseButtonHeld();
    if (cardAt(point) != press.card) {
      press.counts = false;  // moved away: the press is given up
    }
    if (lifted) {
      // The board has to be free at both ends: counts covers the moment the press began, free the
      // moment of release.
      if (press.counts && free) {
        reading.chosenPoint = point;
        reading.chosen = press.card;
      }
      state.press.reset();
    } else if (press.counts && free && Rested(press.since, now)) {
      reading.aimed = press.card;
    }
  }

  std::optional<engine::Key> held;
  for (const engine::Key key : arrows) {
    if (input.KeyHeld(key)) {
      held = key;
      break;
    }
  }
  // The time starts anew when the winning key changes. It runs while the board is busy too, so a
  // key held long enough aims as soon as the board is free.
  if (!held) {
    state.key.reset();
  } else if (!state.key || state.key->key != *held) {
    state.key = HeldKey{*held, now};
  }
  if (!reading.aimed && state.key && free && Rested(state.key->since, now)) {
    reading.aimedKey = state.key->key;
  }

  // The pointer rests only while nothing presses; a touch screen has no pointer of its own.
  const bool pressing = state.press.has_value() || !input.Touches().empty();
  const std::optional<BoardPosition> under =
      pressing ? std::nullopt : cardAt(input.MousePosition());
  // Pressing makes under none, so the rest starts over after a press: with the button let go at
  // 5.0 s, the pointer aims from 5.35 s.
  if (under != state.hover.card) {
    state.hover = Rest{under, now};
  }
  if (!reading.aimed && !reading.aimedKey && under && free && Rested(state.hover.since, now)) {
    reading.aimed = under;
  }
  return reading;
}

}  // namespace torchward
