// The driver's hands on a screen of test controls: which buttons a press reaches, typing,
// the inputs of a frame and how long they last, scenes, and the state's panels and log.
#include "driver/headless_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_layout.h"
#include "driver/driver_error.h"
#include "driver/driver_test_support.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace torchward {
namespace {

using engine::Key;
using engine::TouchPhase;
using Json = nlohmann::json;

// Keeps what the input held in every frame it saw.
class InputProbe : public engine::Component {
 public:
  // One frame's input, copied out so that a test can step many frames and still look back at an
  // earlier one after the live input has moved on.
  struct Seen {
    std::vector<engine::Touch> touches;
    bool mouseDown = false;
    engine::Vec2 mouse;
    std::vector<Key> keys;
    // The first finger lifted within the frame; the button up and no key held at its end.
    bool lifted = false;
    bool mouseUp = false;
    bool keyHeld = false;
    std::string typed;
  };
  // Grows by one entry per update, so its size counts the frames stepped since the probe was
  // added, and an index names one of them: a tap followed by "frames 2" fills entries 0 to 2.
  std::vector<Seen> frames;

 protected:
  void Update() override {
    const engine::Input& input = GetRuntime().GetInput();
    // The list is checked first because the second half indexes its first touch. With no touch
    // listed, the answer is "not lifted".
    const bool lifted = !input.Touches().empty() && input.TouchLifted(input.Touches()[0].id);
    bool keyHeld = false;
    for (const Key key : {Key::kUp, Key::kDown, Key::kLeft, Key::kRight}) {
      // Held is not the same as pressed: KeysDown lists a key in the frame it goes down, while
      // KeyHeld stays true through the later frames of a hold.
      keyHeld = keyHeld || input.KeyHeld(key);
    }
    // The values fill Seen by position, so their order must follow its fields. The lift, the
    // button up and the held key are neighbouring bools: swapping them would still compile.
    frames.push_back({input.Touches(), input.MouseButtonDown(), input.MousePosition(),
                      input.KeysDown(), lifted, input.MouseButtonUp(), keyHeld, input.TextTyped()});
  }
};

class HeadlessDriverTest : public testing::DriverFixture {
 protected:
  engine::Scene& Screen() { return game.runtime.ActiveScene(); }
  // A button that counts its clicks.
  engine::Button& CountingButton(const std::string& name, int& clicks,
                                 engine::Node* parent = nullptr) {
    engine::Button& button = Screen().CreateNode(name, parent).AddComponent<engine::Button>();
    // The counter is captured by reference, so it must outlive the button's last press.
    button.AddListener([&clicks] { ++clicks; });
    return button;
  }
  engine::Vec2 SlotOnScreen(int row, int column) {
    // The row goes in first and the column second, as in the script's "tap row column": for "tap 0
    // 2" the point is {0, 2}. The camera needs x and y alone, so the depth is dropped.
    const engine::Vec3 world =
        BoardLayout::WorldPoint({static_cast<float>(row), static_cast<float>(column)});
    return game.runtime.GetCamera().WorldToScreen({world.x, world.y});
  }
};

// The hidden "Go" is made before the shown one, so a search that stopped at the first namesake
// would pick the wrong button. A press on a locked or hidden button does nothing and raises no
// error, unlike a name the screen lacks.
TEST_F(HeadlessDriverTest, PressReachesOnlyAButtonAClickWouldReach) {
  int shown = 0;
  int hidden = 0;
  int locked = 0;
  int inHiddenPanel = 0;
  CountingButton("Go", hidden).GetNode().SetActive(false);
  CountingButton("Go", shown);
  CountingButton("Locked", locked).SetInteractable(false);
  engine::Node& panel = Screen().CreateNode("panel");
  CountingButton("Inside", inHiddenPanel, &panel);
  // The button's own flag stays on; the inactive parent alone puts it out of reach.
  panel.SetActive(false);
  const std::int64_t frame = FrameCount();

  Run("press Go");
  Run("press Locked");
  Run("press Inside");
  EXPECT_EQ(shown, 1) << "the shown one of two namesakes";
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(inHiddenPanel, 0);
  EXPECT_EQ(FrameCount(), frame) << "a press steps no frame";

  panel.SetActive(true);
  Run("press Inside");
  EXPECT_EQ(inHiddenPanel, 1);
}

// These lines all read as valid commands, so the mistake shows up when the driver carries them
// out. The expected texts are fragments, searched for within the message.
TEST_F(HeadlessDriverTest, ANameTheScreenLacksIsTheScriptsMistake) {
  Screen().CreateNode("Title");
  Screen().CreateNode("nameField").AddComponent<engine::InputField>();
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"press PlayGam", "no button named \"PlayGam\" on \"Test\""},
      {"press Title", "\"Title\" has no button on \"Test\""},
      {"press nameField", "\"nameField\" has no button"},
      {"type Title Sir", "\"Title\" has no input field"},
      {"type nameFeld Sir", "no input field named \"nameFeld\""},
      {"scene Dungeon", "scene: no scene named \"Dungeon\""},
  };
  for (const auto& each : cases) {
    try {
      Run(each.line);
      // Reached when no DriverError came. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << each.line << " was carried out";
    } catch (const DriverError& error) {
      EXPECT_NE(std::string(error.what()).find(each.error), std::string::npos)
          << each.line << ": " << error.what();
    }
  }
}

TEST_F(HeadlessDriverTest, TypeSetsTheTextOfAFieldAClickWouldFocus) {
  auto& field = Screen().CreateNode("nameField").AddComponent<engine::InputField>();
  std::vector<std::string> changes;
  field.OnValueChanged([&changes](const std::string& text) { changes.push_back(text); });
  auto& locked = Screen().CreateNode("lockedField").AddComponent<engine::InputField>();
  locked.SetInteractable(false);

  // The double space must arrive as written; splitting the text into words and joining them again
  // would lose it.
  Run("type nameField Sir  Lancelot");
  Run("type lockedField Mordred");
  EXPECT_EQ(field.Text(), "Sir  Lancelot");
  // A single entry: the listener is told once with the whole text, not once per letter.
  EXPECT_EQ(changes, std::vector<std::string>{"Sir  Lancelot"}) << "as typing tells";
  EXPECT_EQ(locked.Text(), "");
  Run("type nameField");
  EXPECT_EQ(field.Text(), "") << "no text clears it";
}

// A quick tap: the finger comes down and lifts within its one frame, which sees it begin, so
// the board takes the card in that frame; by the next it is gone.
TEST_F(HeadlessDriverTest, ATapTouchesTheSlotCentreForOneFrameAndLiftsWithinIt) {
  // The probe has to be in the scene before the tap, so that the tap's own frame becomes entry 0.
  auto& probe = Screen().CreateNode("probe").AddComponent<InputProbe>();
  const std::int64_t frame = FrameCount();
  Run("tap 0 2");
  EXPECT_EQ(FrameCount(), frame + 1);
  Run("frames 2");
  ASSERT_EQ(probe.frames.size(), 3u);
  ASSERT_EQ(probe.frames[0].touches.size(), 1u);
  EXPECT_EQ(probe.frames[0].touches[0].phase, TouchPhase::kBegan);
  EXPECT_EQ(probe.frames[0].touches[0].position, SlotOnScreen(0, 2));
  EXPECT_TRUE(probe.frames[0].lifted);
  EXPECT_TRUE(probe.frames[1].touches.empty());
  EXPECT_TRUE(probe.frames[2].touches.empty());
  // The headless screen is the design's 540x960 points: the middle slot sits a little above
  // the screen's middle, leaving room for the ability button under the board.
  EXPECT_EQ(SlotOnScreen(1, 1), (engine::Vec2{270, 470}));
}

TEST_F(HeadlessDriverTest, TogetherLandsItsInputsInOneFrame) {
  auto& probe = Screen().CreateNode("probe").AddComponent<InputProbe>();
  const std::int64_t frame = FrameCount();
  Run("together tap 1 2; tap 0 0; key left; click 12 34");
  EXPECT_EQ(FrameCount(), frame + 1);
  // Four inputs and one entry: had they been run one after another, there would be an entry for
  // each.
  ASSERT_EQ(probe.frames.size(), 1u);
  const InputProbe::Seen& seen = probe.frames[0];
  ASSERT_EQ(seen.touches.size(), 2u);
  EXPECT_EQ(seen.touches[0].position, SlotOnScreen(1, 2)) << "in the order written";
  EXPECT_EQ(seen.touches[1].position, SlotOnScreen(0, 0));
  // A touch is followed by its id, as in TouchLifted, so two fingers sharing one could not be told
  // apart.
  EXPECT_NE(seen.touches[0].id, seen.touches[1].id);
  EXPECT_EQ(seen.keys, std::vector<Key>{Key::kLeft});
  EXPECT_TRUE(seen.mouseDown);
  EXPECT_EQ(seen.mouse, (engine::Vec2{12, 34}));

  Run("key up");
  ASSERT_EQ(probe.frames.size(), 2u);
  EXPECT_EQ(probe.frames[1].keys, std::vector<Key>{Key::kUp});
  EXPECT_FALSE(probe.frames[1].mouseDown) << "a click lasts one frame";
}

// A click and a key press are let go within their frame, as quick presses are.
TEST_F(HeadlessDriverTest, AClickAndAKeyAreUpAgainWithinTheirFrame) {
  auto& probe = Screen().CreateNode("probe").AddComponent<InputProbe>();
  Run("click 12 34");
  Run("key left");
  ASSERT_EQ(probe.frames.size(), 2u);
  EXPECT_TRUE(probe.frames[0].mouseDown);
  EXPECT_TRUE(probe.frames[0].mouseUp);
  // The press is still listed although the key is already up in the same frame, so code that reads
  // KeysDown does not miss a quick press.
  EXPECT_EQ(probe.frames[1].keys, std::vector<Key>{Key::kLeft});
  EXPECT_FALSE(probe.frames[1].keyHeld);
}

// `hold` keeps a finger or an arrow key down over its frames until `release`; `drag` slides
// the held finger; `hover` moves the pointer with no button down.
TEST_F(HeadlessDriverTest, HoldKeepsItsInputDownUntilReleased) {
  auto& probe = Screen().CreateNode("probe").AddComponent<InputProbe>();
  Run("hold 1 2 0.5");
  // The hold steps its own frames: 0.5 seconds at 60 frames a second make 30.
  ASSERT_EQ(probe.frames.size(), 30u);
  for (const InputProbe::Seen& seen : probe.frames) {
    ASSERT_EQ(seen.touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].position, SlotOnScreen(1, 2));
    EXPECT_FALSE(seen.lifted);
  }
  EXPECT_EQ(probe.frames.front().touches[0].phase, TouchPhase::kBegan);
  EXPECT_EQ(probe.frames.back().touches[0].phase, TouchPhase::kStationary);
  Run("drag 0 1");
  ASSERT_EQ(probe.frames.back().touches.size(), 1u);
  EXPECT_EQ(probe.frames.back().touches[0].position, SlotOnScreen(0, 1));
  EXPECT_EQ(probe.frames.back().touches[0].phase, TouchPhase::kMoved);
  Run("release");
  // The release takes a frame of its own, in which the lifted finger is still listed; the touch is
  // gone in the frame after.
  EXPECT_TRUE(probe.frames.back().lifted);
  Run("frames 1");
  EXPECT_TRUE(probe.frames.back().touches.empty());

  Run("hold right 0.2");
  // The 33 are 30 frames of holding, one for the drag, one for the release and one stepped alone.
  // Another 0.2 seconds add 12, so entry 33 is the key's first frame.
  EXPECT_EQ(probe.frames.size(), 33u + 12u);
  EXPECT_TRUE(probe.frames.back().keyHeld);
  EXPECT_EQ(probe.frames[33].keys, std::vector<Key>{Key::kRight}) << "down in its first frame";
  EXPECT_TRUE(probe.frames.back().keys.empty());
  Run("release");
  EXPECT_FALSE(probe.frames.back().keyHeld);

  Run("hover 100 200");
  EXPECT_EQ(probe.frames.back().mouse, (engine::Vec2{100, 200}));
  EXPECT_FALSE(probe.frames.back().mouseDown);
}

TEST_F(HeadlessDriverTest, HoldReleaseAndDragRefuseWhatCannotBeHeld) {
  EXPECT_THROW(Run("release"), DriverError);
  EXPECT_THROW(Run("drag 0 0"), DriverError);
  // Zero seconds still leave the key down: a hold ends with "release", not when its time is up.
  Run("hold up 0");
  // The refused hold leaves the first one in place, which is why the drag below meets a key and
  // the release after it succeeds.
  EXPECT_THROW(Run("hold 1 1 0.1"), DriverError) << "one hold at a time";
  EXPECT_THROW(Run("drag 0 0"), DriverError) << "a key cannot be dragged";
  Run("release");
  EXPECT_THROW(Run("release"), DriverError);
}

TEST_F(HeadlessDriverTest, WaitStepsItsSecondsAtTheFixedStep) {
  const std::int64_t frame = FrameCount();
  const double time = game.runtime.GetTime().TimeSinceStart();
  Run("wait 1.5");
  // At 60 frames a second 1.5 seconds are 90 frames; the seven stepped below bring the count to
  // 97.
  EXPECT_EQ(FrameCount(), frame + 90);
  // The clock may be a sum of 90 rounded steps, so it is compared with a tolerance.
  EXPECT_NEAR(game.runtime.GetTime().TimeSinceStart() - time, 1.5, 1e-9);
  Run("frames 7");
  EXPECT_EQ(FrameCount(), frame + 97);
}

TEST_F(HeadlessDriverTest, ASceneOpensAtTheNextFrame) {
  Run("scene Other");
  // The change waits for a frame and State steps none, so the old scene is still the one reported.
  EXPECT_EQ(State()["scene"], "Test");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Other");
}

TEST_F(HeadlessDriverTest, PanelsNamesTheShownPanelsInSceneOrder) {
  auto panel = [this](const char* name, engine::Node* parent = nullptr) -> engine::Node& {
    engine::Node& node = Screen().CreateNode(name, parent);
    // The tag makes a node a panel for the state, not its name; "notAPanel" below goes without it
    // and is left out.
    node.SetTag("Panel");
    return node;
  };
  panel("panelAbility");
  engine::Node& hidden = panel("panelChooseWeapon");
  panel("nestedInHidden", &hidden);
  hidden.SetActive(false);
  // The box has no tag, so it is not listed itself, yet the tagged panel inside it is.
  engine::Node& box = Screen().CreateNode("Tutorial");
  panel("DialogueBox", &box);
  Screen().CreateNode("notAPanel");

  EXPECT_EQ(State()["panels"], Json({"panelAbility", "DialogueBox"}));
  // The nested panel's own flag was left on throughout, so showing its parent is enough to bring
  // both back.
  hidden.SetActive(true);
  EXPECT_EQ(State()["panels"],
            Json({"panelAbility", "panelChooseWeapon", "nestedInHidden", "DialogueBox"}));
}

TEST_F(HeadlessDriverTest, TheLogHoldsTheLinesWrittenSinceTheLastState) {
  // Printing a state uses up the log. This call takes what was written before, so that the next
  // state holds just the two lines below.
  State();
  engine::Log::Plain("Chest fight");
  engine::Log::Warning("a warning");
  EXPECT_EQ(State()["log"], Json({"Chest fight", "a warning"}));
  EXPECT_EQ(State()["log"], Json::array()) << "each line once";
  EXPECT_TRUE(game.log.Contains("Chest fight")) << "the lines still reach the old sink";
}

TEST_F(HeadlessDriverTest, OutsideARunThereIsNoHeroAndNoBoardToSetUp) {
  const Json state = State();
  EXPECT_TRUE(state["hero"].is_null());
  EXPECT_EQ(state["cards"], Json::array());
  EXPECT_EQ(state["couldDownHability"], 10);
  EXPECT_EQ(state["couldDownAd"], 1);
  for (const char* line :
       {"deal 0 1 enemy Goblin 4", "deal 0 1 empty", "hero health 3", "hero weapon Sword 2"}) {
    // Cards and the hero's values need a run, so the driver refuses these lines. The check below
    // makes sure that a refused line did not create a hero on the way.
    EXPECT_THROW(Run(line), DriverError) << line;
  }
  EXPECT_TRUE(State()["hero"].is_null()) << "and no turn controller was made by asking";
  // The run's coins, unlike its hero, can be set with no run going on.
  Run("runcoins 120");
  EXPECT_EQ(State()["run"], Json({{"coins", 120}, {"gems", 0}, {"tier", 1}}));
}

}  // namespace
}  // namespace torchward
