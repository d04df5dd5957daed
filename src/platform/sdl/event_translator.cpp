/*
 * Turns each SDL event into calls on the engine's input and returns what the loop itself has to
 * act on. Translate picks the path by event type: touches go through TranslateFinger, which keeps
 * the table of resting fingers, and mouse events through MousePoint. Both kinds of position come
 * out in drawable pixels, so they are right only while SetScreen has been given the window's
 * present sizes.
 */
#include "platform/sdl/event_translator.h"

#include <algorithm>

namespace torchward::sdl {

void EventTranslator::SetScreen(engine::Vec2 windowSize, engine::Vec2 drawableSize) {
  windowSize_ = windowSize;
  drawableSize_ = drawableSize;
}

engine::Vec2 EventTranslator::MousePoint(int x, int y) const {
  // A zero width or height would divide by zero, so that axis keeps a scale of 1. A window 540
  // points wide over 1080 drawable pixels gives 2, and a click at x 100 lands at 200.
  const float sx = windowSize_.x > 0 ? drawableSize_.x / windowSize_.x : 1;
  const float sy = windowSize_.y > 0 ? drawableSize_.y / windowSize_.y : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

engine::Vec2 EventTranslator::FingerPoint(float x, float y) const {
  // SDL reports fingers as fractions of the window, from 0 to 1, so the window's size in points
  // plays no part: 0.5 across 1080 pixels is 540.
  return {x * drawableSize_.x, y * drawableSize_.y};
}

std::optional<engine::Key> EventTranslator::MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return engine::Key::kUp;
    case SDLK_DOWN:
      return engine::Key::kDown;
    case SDLK_LEFT:
      return engine::Key::kLeft;
    case SDLK_RIGHT:
      return engine::Key::kRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::kEnter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return engine::Key::kEscape;
    case SDLK_BACKSPACE:
      return engine::Key::kBackspace;
    case SDLK_SPACE:
      return engine::Key::kSpace;
    case SDLK_TAB:
      return engine::Key::kTab;
    case SDLK_F12:
      return engine::Key::kF12;
    default:
      return std::nullopt;
  }
}

int EventTranslator::FreeTouchId() const {
  // The smallest id no resting finger holds, as a phone numbers its fingers.
  int id = 0;
  // With ids 0 and 2 held this gives 1; a lifted finger's id is used again before a higher one is
  // tried.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  return id;
}

void EventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type,
                                      engine::Input& input) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) {
    return;
  }
  // Finger ids are told apart only within one touch device, so the device is part of the key.
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  const engine::Vec2 point = FingerPoint(finger.x, finger.y);
  if (type == SDL_FINGERDOWN) {
    int id = FreeTouchId();
    // FreeTouchId counts this finger's own id as taken, so without this lookup a repeated down
    // would get a second id and the first touch would never end.
    if (auto known = fingers_.find(key); known != fingers_.end()) {
      id = known->second;
    }
    fingers_[key] = id;
    input.TouchBegan(id, point);
    return;
  }
  const auto known = fingers_.find(key);
  if (known == fingers_.end()) {
    return;  // a finger that came down before we were watching
  }
  if (type == SDL_FINGERMOTION) {
    input.TouchMoved(known->second, point);
  } else {
    input.TouchEnded(known->second, point);
    // Erased only after TouchEnded has read the id; from here the id is free for the next finger.
    fingers_.erase(known);
  }
}

EventOutcome EventTranslator::Translate(const SDL_Event& event, engine::Input& input) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return EventOutcome::kQuit;
    case SDL_WINDOWEVENT:
      // Moving to a screen of another pixel density changes the drawable size too.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        return EventOutcome::kResized;
      }
      return EventOutcome::kNone;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A targets reset loses the contents of render targets and a device reset loses the textures
      // themselves; the caller gets one answer for both.
      return EventOutcome::kTexturesLost;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event.tfinger, event.type, input);
      return EventOutcome::kNone;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.PressMouse(MousePoint(event.button.x, event.button.y));
      }
      return EventOutcome::kNone;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        input.ReleaseMouse(MousePoint(event.button.x, event.button.y));
      }
      return EventOutcome::kNone;
    case SDL_MOUSEMOTION:
      // No button is checked here, so the pointer's moves reach the input with nothing pressed
      // too.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.MoveMouse(MousePoint(event.motion.x, event.motion.y));
      }
      return EventOutcome::kNone;
    case SDL_KEYDOWN: {
      const std::optional<engine::Key> key = MapKey(event.key.keysym.sym);
      // Held keys repeat only for deleting text; a held arrow is one move.
      if (!key || (event.key.repeat != 0 && *key != engine::Key::kBackspace)) {
        return EventOutcome::kNone;
      }
      input.PressKey(*key);
      // Repeats were dropped above, so holding F12 asks for one screenshot.
      return *key == engine::Key::kF12 ? EventOutcome::kScreenshot : EventOutcome::kNone;
    }
    case SDL_KEYUP:
      if (const std::optional<engine::Key> key = MapKey(event.key.keysym.sym)) {
        input.ReleaseKey(*key);
      }
      return EventOutcome::kNone;
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      return EventOutcome::kNone;
    default:
      return EventOutcome::kNone;
  }
}

}  // namespace torchward::sdl
