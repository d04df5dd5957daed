/*
 * Turns input events into state that holds still for a frame. Events change the touch, key and
 * mouse fields as they arrive, the queries read them during the frame, and EndFrame then drops the
 * one-frame parts while held keys, the held button and the mouse position carry over. EndFrame
 * therefore has to run after the frame's last query and before the next events.
 */
#include "engine/input.h"

#include <algorithm>

namespace torchward::engine {

void Input::EndFrame() {
  // Lifted fingers are gone; the ones that stay rest until they move again.
  std::erase_if(touches_, [this](const Touch& touch) {
    return touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCanceled ||
           std::find(liftedAfterBegan_.begin(), liftedAfterBegan_.end(), touch.id) !=
               liftedAfterBegan_.end();
  });
  // Cleared only after the erase above, which needs these ids to find the quick taps still marked
  // kBegan.
  liftedAfterBegan_.clear();
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::kStationary;
  }
  mouseButtonDown_ = false;
  mouseButtonUp_ = false;
  keysDown_.clear();
  textTyped_.clear();
  wheelDelta_ = 0;
}

bool Input::KeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::KeyHeld(Key key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

// A lift is recorded in one of two places: the id list for a touch that began this frame, the
// phase for an older one.
bool Input::TouchLifted(int id) const {
  if (std::find(liftedAfterBegan_.begin(), liftedAfterBegan_.end(), id) !=
      liftedAfterBegan_.end()) {
    return true;
  }
  return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& touch) {
    return touch.id == id &&
           (touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCanceled);
  });
}

Touch* Input::FindTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [id](const Touch& touch) { return touch.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::TouchBegan(int id, Vec2 position) {
  // An id that comes down again in the same frame counts as a new touch, so its earlier lift is
  // withdrawn and EndFrame keeps it.
  std::erase(liftedAfterBegan_, id);
  if (Touch* touch = FindTouch(id)) {
    *touch = {id, position, TouchPhase::kBegan};
    return;
  }
  touches_.push_back({id, position, TouchPhase::kBegan});
}

void Input::TouchMoved(int id, Vec2 position) {
  if (Touch* touch = FindTouch(id)) {
    touch->position = position;
    // A touch that begins and moves in one frame stays kBegan, with the newer position, so that
    // its start is still seen.
    if (touch->phase != TouchPhase::kBegan) {
      touch->phase = TouchPhase::kMoved;
    }
  }
}

void Input::TouchEnded(int id, Vec2 position) {
  if (Touch* touch = FindTouch(id)) {
    touch->position = position;
    if (touch->phase == TouchPhase::kBegan) {
      // A quick tap, or a slow frame: this frame still sees the touch begin (or the tap
      // would be lost), and the finger is gone by the next.
      liftedAfterBegan_.push_back(id);
    } else {
      touch->phase = TouchPhase::kEnded;
    }
  }
}

void Input::PressMouse(Vec2 position) {
  mouseButtonDown_ = true;
  mouseButtonHeld_ = true;
  mousePosition_ = position;
}

void Input::ReleaseMouse(Vec2 position) {
  // A release counts only if the button was held; one without a press reports nothing.
  mouseButtonUp_ = mouseButtonHeld_;
  mouseButtonHeld_ = false;
  mousePosition_ = position;
}

void Input::PressKey(Key key) {
  keysDown_.push_back(key);
  if (!KeyHeld(key)) {
    keysHeld_.push_back(key);
  }
}

void Input::ReleaseKey(Key key) {
  std::erase(keysHeld_, key);
}

}  // namespace torchward::engine
