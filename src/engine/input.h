#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace torchward::engine {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels
  TouchPhase phase = TouchPhase::kBegan;
};

enum class Key { kUp, kDown, kLeft, kRight, kEnter, kEscape, kBackspace, kSpace, kTab, kF12 };

// What the player did this frame. The platform layer (or a test) fills it between frames;
// EndFrame clears what lasts one frame only. Touches stay listed every frame while a finger
// rests (phase kStationary), as on a phone.
class Input {
 public:
  void EndFrame();

  const std::vector<Touch>& Touches() const { return touches_; }
  bool MouseButtonDown() const { return mouseButtonDown_; }
  // The primary button is down now (it went down this frame or earlier and is not yet up).
  bool MouseButtonHeld() const { return mouseButtonHeld_; }
  // The primary button came up this frame (a quick click goes down and up in one frame).
  bool MouseButtonUp() const { return mouseButtonUp_; }
  Vec2 MousePosition() const { return mousePosition_; }
  bool KeyDown(Key key) const;
  const std::vector<Key>& KeysDown() const { return keysDown_; }
  // The key is down now, whenever it went down; a key pressed and let go in one frame is not.
  bool KeyHeld(Key key) const;
  // The finger lifted this frame, including one that came down in this same frame.
  bool TouchLifted(int id) const;
  // Text typed this frame (UTF-8), for input fields.
  const std::string& TextTyped() const { return textTyped_; }
  // Mouse wheel notches turned this frame; positive turns away from the player (scrolls up).
  float WheelDelta() const { return wheelDelta_; }

  // Filled by the platform layer or by tests.
  void TouchBegan(int id, Vec2 position);
  void TouchMoved(int id, Vec2 position);
  void TouchEnded(int id, Vec2 position);
  void PressMouse(Vec2 position);
  void ReleaseMouse(Vec2 position);
  void MoveMouse(Vec2 position) { mousePosition_ = position; }
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void TypeText(const std::string& text) { textTyped_ += text; }
  void TurnWheel(float notches) { wheelDelta_ += notches; }

 private:
  Touch* FindTouch(int id);

  std::vector<Touch> touches_;
  std::vector<int> liftedAfterBegan_;  // down and up within this frame: gone at its end
  bool mouseButtonDown_ = false;
  bool mouseButtonHeld_ = false;
  bool mouseButtonUp_ = false;
  Vec2 mousePosition_;
  std::vector<Key> keysDown_;
  std::vector<Key> keysHeld_;
  std::string textTyped_;
  float wheelDelta_ = 0;
};

}  // namespace torchward::engine
