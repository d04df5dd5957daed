#include "platform/sdl/event_translator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace torchward::sdl {
namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, unlike the mouse's
// window points. The default device merely has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Positions are in window points. A which of 0 stands for a real mouse, while SDL_TOUCH_MOUSEID
// marks a press that SDL made from a touch.
SDL_Event MouseDown(int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// A non-zero repeat marks the key events SDL sends while a key is held down.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// A high-DPI window: 540x960 points drawn on 1080x1920 pixels.
class EventTranslatorTest : public ::testing::Test {
 protected:
  // The scale is 1080 / 540 = 2 on both axes, so a click at (100, 200) lands on pixel (200, 400).
  void SetUp() override { events.SetScreen({540, 960}, {1080, 1920}); }

  EventTranslator events;
  Input input;
};

TEST_F(EventTranslatorTest, MouseClicksLandInDrawablePixels) {
  events.Translate(MouseDown(100, 200), input);
  EXPECT_TRUE(input.MouseButtonDown());
  EXPECT_EQ(input.MousePosition(), (Vec2{200, 400}));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 270;
  motion.motion.y = 480;
  events.Translate(motion, input);
  EXPECT_EQ(input.MousePosition(), (Vec2{540, 960}));
}

TEST_F(EventTranslatorTest, OnlyThePrimaryButtonPresses) {
  events.Translate(MouseDown(10, 10, 0, SDL_BUTTON_RIGHT), input);
  EXPECT_FALSE(input.MouseButtonDown());
}

TEST_F(EventTranslatorTest, ATapIsOnePressNotATouchAndAClick) {
  events.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), input);
  // SDL follows a touch with a made-up mouse press of its own.
  events.Translate(MouseDown(270, 240, SDL_TOUCH_MOUSEID), input);
  // Made-up motion has to be dropped as well as the press. Let through, x = 1 would move the mouse
  // to (2, 0), and the position check below would fail.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  motion.motion.x = 1;
  events.Translate(motion, input);
  EXPECT_FALSE(input.MouseButtonDown());
  EXPECT_EQ(input.MousePosition(), (Vec2{0, 0}));
  ASSERT_EQ(input.Touches().size(), 1u);
  // Fractions scale by the drawable size: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
  EXPECT_EQ(input.Touches()[0].position, (Vec2{540, 480}));
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::kBegan);

  // And a touch made up from the mouse is no touch.
  Input other;
  events.Translate(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), other);
  EXPECT_TRUE(other.Touches().empty());
}

TEST_F(EventTranslatorTest, FingersKeepTheirIdWhileTheyRestAndFreedIdsComeBack) {
  // SDL's finger ids can be large and unordered, so the translator hands out small ones from 0:
  // 9001 becomes 0 and 42 becomes 1.
  events.Translate(Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), input);
  events.Translate(Finger(SDL_FINGERDOWN, 42, 0.9f, 0.9f), input);
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].id, 0);
  EXPECT_EQ(input.Touches()[1].id, 1);
  input.EndFrame();

  events.Translate(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), input);
  // A lifted finger stays in the list as kEnded until EndFrame, so game code gets one frame in
  // which to see the release.
  events.Translate(Finger(SDL_FINGERUP, 9001, 0.1f, 0.1f), input);
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::kEnded);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::kMoved);
  EXPECT_EQ(input.Touches()[1].position, (Vec2{540, 960}));
  // This removes the ended touch and turns the moved one to kStationary, since no further event
  // arrives for it.
  input.EndFrame();

  // Finger 5 takes the freed id 0 but joins at the end of the list, so a touch's index and its id
  // can differ.
  events.Translate(Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f), input);
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].id, 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::kStationary);
  EXPECT_EQ(input.Touches()[1].id, 0);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::kBegan);

  // A finger that went down before the window saw it is ignored.
  events.Translate(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.3f), input);
  events.Translate(Finger(SDL_FINGERUP, 77, 0.3f, 0.3f), input);
  EXPECT_EQ(input.Touches().size(), 2u);
}

TEST_F(EventTranslatorTest, GameKeysArePressedOnceAndF12AsksForAScreenshot) {
  // Eleven keys go in and ten come out. Return and keypad Enter share kEnter, Escape and the
  // Android back key share kEscape, and the letter a has no game key.
  for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_KP_ENTER,
                          SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE, SDLK_SPACE, SDLK_a}) {
    EXPECT_EQ(events.Translate(KeyDown(key), input), EventOutcome::kNone);
  }
  EXPECT_EQ(input.KeysDown(), (std::vector<Key>{Key::kUp, Key::kDown, Key::kLeft, Key::kRight,
                                                Key::kEnter, Key::kEnter, Key::kEscape,
                                                Key::kEscape, Key::kBackspace, Key::kSpace}));
  input.EndFrame();
  // A held arrow moves once; a held backspace keeps deleting.
  events.Translate(KeyDown(SDLK_LEFT, 1), input);
  events.Translate(KeyDown(SDLK_BACKSPACE, 1), input);
  EXPECT_EQ(input.KeysDown(), (std::vector<Key>{Key::kBackspace}));
  // F12 is reported twice over: as the outcome the caller acts on and as an ordinary key press in
  // Input.
  EXPECT_EQ(events.Translate(KeyDown(SDLK_F12), input), EventOutcome::kScreenshot);
  EXPECT_TRUE(input.KeyDown(Key::kF12));
}

TEST_F(EventTranslatorTest, TypedTextAndWindowEvents) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text is UTF-8, three bytes plus the terminator, and fits SDL's fixed buffer. Two events in
  // the same frame append to each other.
  std::strcpy(text.text.text, "ñu");
  events.Translate(text, input);
  events.Translate(text, input);
  EXPECT_EQ(input.TextTyped(), "ñuñu");

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(events.Translate(resized, input), EventOutcome::kResized);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(events.Translate(quit, input), EventOutcome::kQuit);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  EXPECT_EQ(events.Translate(reset, input), EventOutcome::kTexturesLost);
}

}  // namespace
}  // namespace torchward::sdl

namespace torchward::sdl {
namespace {

SDL_Event Up(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// The button and the keys are followed while they are down, so a press can rest on a card:
// the primary button's release lands at its point, a made-up one or another button's does not,
// and a key stays held from its press to its release, its repeats aside.
TEST(EventTranslatorHeld, TheButtonAndTheKeysAreHeldUntilTheyComeUp) {
  EventTranslator events;
  events.SetScreen({540, 960}, {1080, 1920});
  Input input;
  events.Translate(MouseDown(100, 200), input);
  input.EndFrame();
  EXPECT_TRUE(input.MouseButtonHeld());
  EXPECT_FALSE(input.MouseButtonUp());

  SDL_Event right = Up(SDL_MOUSEBUTTONUP);
  right.button.button = SDL_BUTTON_RIGHT;
  events.Translate(right, input);
  SDL_Event madeUp = Up(SDL_MOUSEBUTTONUP);
  madeUp.button.button = SDL_BUTTON_LEFT;
  madeUp.button.which = SDL_TOUCH_MOUSEID;
  events.Translate(madeUp, input);
  EXPECT_TRUE(input.MouseButtonHeld()) << "neither let go of the primary button";

  SDL_Event up = Up(SDL_MOUSEBUTTONUP);
  up.button.button = SDL_BUTTON_LEFT;
  up.button.x = 110;
  up.button.y = 220;
  events.Translate(up, input);
  EXPECT_FALSE(input.MouseButtonHeld());
  EXPECT_TRUE(input.MouseButtonUp());
  EXPECT_EQ(input.MousePosition(), (Vec2{220, 440}));
  input.EndFrame();
  EXPECT_FALSE(input.MouseButtonUp()) << "for one frame";

  events.Translate(KeyDown(SDLK_RIGHT), input);
  input.EndFrame();
  events.Translate(KeyDown(SDLK_RIGHT, 1), input);
  EXPECT_TRUE(input.KeyHeld(Key::kRight));
  EXPECT_FALSE(input.KeyDown(Key::kRight)) << "a repeat is no new press";
  SDL_Event keyUp = Up(SDL_KEYUP);
  keyUp.key.keysym.sym = SDLK_RIGHT;
  events.Translate(keyUp, input);
  EXPECT_FALSE(input.KeyHeld(Key::kRight));
}

}  // namespace
}  // namespace torchward::sdl
