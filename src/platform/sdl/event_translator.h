#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/input.h"
#include "engine/math.h"

namespace torchward::sdl {

// What an event means for the loop beyond the engine's input.
enum class EventOutcome { kNone, kQuit, kResized, kScreenshot, kTexturesLost };

// Turns SDL events into the engine's Input, in drawable pixels (the camera's screen size):
// fingers (each given a small id for as long as it rests), the primary mouse button and the
// pointer, the game's keys and typed text. SDL's mouse events made up from touches, and its
// touches made up from the mouse, are dropped, so one tap is one press.
class EventTranslator {
 public:
  // The window's size in points and its drawable size in pixels (they differ on high-DPI
  // screens); mouse positions are scaled from the one to the other.
  void SetScreen(engine::Vec2 windowSize, engine::Vec2 drawableSize);

  EventOutcome Translate(const SDL_Event& event, engine::Input& input);

  // The engine's key for an SDL key, if the game uses it.
  static std::optional<engine::Key> MapKey(SDL_Keycode key);

 private:
  engine::Vec2 MousePoint(int x, int y) const;
  engine::Vec2 FingerPoint(float x, float y) const;
  int FreeTouchId() const;
  void TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::Input& input);

  engine::Vec2 windowSize_{540, 960};
  engine::Vec2 drawableSize_{540, 960};
  // SDL's (device, finger) to the engine's touch id.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace torchward::sdl
