/*
 * Drives an animator through bool parameters and checks when states are entered, when they end and
 * when their hooks run. SetBool enters the matching state at once, and its end hooks follow after
 * the state's duration in game time. Entering a state, disabling the animator or hiding its node
 * drops the pending end, so those hooks do not run. The box fixture writes entries and ends to one
 * journal, whose order is what the tests compare.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// A dialogue box that slides in on "IsOpen" true (0.5 s, 30 frames) and out on false (0.25 s),
// noting each entry and each end.
struct BoxFixture : SceneFixture {
  // The members below are ready before this body runs, so the animator can be used here. The hooks
  // hold this, so a fixture must stay where it was built.
  BoxFixture() {
    animator.AddState("Open", {"IsOpen", true}, 0.5,
                      [this] { journal.emplace_back("enter Open"); });
    animator.AddState("Close", {"IsOpen", false}, 0.25,
                      [this] { journal.emplace_back("enter Close"); });
    animator.OnStateEnd("Open", [this] { journal.emplace_back("end Open"); });
    animator.OnStateEnd("Close", [this] { journal.emplace_back("end Close"); });
  }

  Animator& animator = scene().CreateNode("dialogueBox").AddComponent<Animator>();
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST(Animator, SetBoolEntersTheStateAndItsHookRunsAfterTheDuration) {
  BoxFixture f;
  EXPECT_EQ(f.animator.CurrentState(), "");
  f.animator.SetBool("IsOpen", true);
  EXPECT_TRUE(f.animator.GetBool("IsOpen"));
  EXPECT_EQ(f.animator.CurrentState(), "Open");
  EXPECT_TRUE(f.animator.IsPlaying());
  EXPECT_EQ(f.journal, Journal{"enter Open"}) << "onEnter runs inside SetBool";

  f.Frames(29);
  EXPECT_EQ(f.journal, Journal{"enter Open"});
  f.Frames(1);  // 30 frames of 1/60 s
  EXPECT_EQ(f.journal, (Journal{"enter Open", "end Open"}));
  EXPECT_FALSE(f.animator.IsPlaying());
  EXPECT_EQ(f.animator.CurrentState(), "Open") << "the state stays current after it ends";
  f.Frames(60);
  EXPECT_EQ(f.journal.size(), 2u) << "a state ends once";
}

// Cuts Open after 10 of its 30 frames. Close then needs 15 frames, and the 30 after that go well
// past the moment Open would have ended.
TEST(Animator, EnteringAnotherStateCutsThePlayingOneShort) {
  BoxFixture f;
  f.animator.SetBool("IsOpen", true);
  f.Frames(10);
  f.animator.SetBool("IsOpen", false);
  EXPECT_EQ(f.animator.CurrentState(), "Close");
  f.Frames(15);
  EXPECT_EQ(f.journal, (Journal{"enter Open", "enter Close", "end Close"}));
  f.Frames(30);
  EXPECT_EQ(f.journal.size(), 3u) << "the cut state's hook never runs";
}

TEST(Animator, EnteringThePlayingStateAgainRestartsIt) {
  BoxFixture f;
  f.animator.SetBool("IsOpen", true);
  f.Frames(20);
  f.animator.SetBool("IsOpen", true);  // the same value enters again
  EXPECT_EQ(f.journal, (Journal{"enter Open", "enter Open"}));
  // 49 frames have now passed since the first entry, whose end was due at 30. The second entry is
  // one frame short of its own.
  f.Frames(29);
  EXPECT_EQ(f.journal.size(), 2u) << "the first entry's end is gone";
  f.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"enter Open", "enter Open", "end Open"}));
  f.Frames(30);
  EXPECT_EQ(f.journal.size(), 3u);
}

TEST(Animator, DisablingStopsThePlayingStateWithoutItsHook) {
  BoxFixture f;
  f.animator.SetBool("IsOpen", true);
  f.Frames(10);
  f.animator.SetEnabled(false);
  EXPECT_FALSE(f.animator.IsPlaying());
  f.Frames(60);
  EXPECT_EQ(f.journal, Journal{"enter Open"});

  f.animator.SetBool("IsOpen", false);  // recorded only
  EXPECT_FALSE(f.animator.GetBool("IsOpen"));
  EXPECT_EQ(f.journal, Journal{"enter Open"});

  f.animator.SetEnabled(true);
  // The parameter is false already, and setting it still enters Close: the call counts, not a
  // change of value.
  f.animator.SetBool("IsOpen", false);
  f.Frames(15);
  EXPECT_EQ(f.journal, (Journal{"enter Open", "enter Close", "end Close"}));
}

TEST(Animator, HidingTheNodeStopsThePlayingStateToo) {
  BoxFixture f;
  f.animator.SetBool("IsOpen", true);
  f.animator.GetNode().SetActive(false);
  f.Frames(60);
  // Showing the node again must not take up the state where it stopped, so the hook stays silent
  // for another 60 frames.
  f.animator.GetNode().SetActive(true);
  f.Frames(60);
  EXPECT_EQ(f.journal, Journal{"enter Open"});
}

TEST(Animator, DurationCountsGameTime) {
  BoxFixture f;
  f.runtime.GetTime().SetTimeScale(0.5);
  f.animator.SetBool("IsOpen", true);
  // At half speed 59 frames make 59 / 120, about 0.492 s of game time. The 60th brings it to 0.5
  // s.
  f.Frames(59);
  EXPECT_EQ(f.journal.size(), 1u);
  f.Frames(1);
  EXPECT_EQ(f.journal, (Journal{"enter Open", "end Open"}));
}

TEST(Animator, AParameterWithoutAStateIsOnlyRecorded) {
  BoxFixture f;
  EXPECT_FALSE(f.animator.GetBool("animBookRight")) << "never set reads false";
  f.animator.SetBool("animBookRight", true);
  // The value is kept even though no state listens for it.
  EXPECT_TRUE(f.animator.GetBool("animBookRight"));
  EXPECT_EQ(f.animator.CurrentState(), "");
  EXPECT_TRUE(f.journal.empty());
}

TEST(Animator, AHookCanResetItsParameterAndStartTheNextTurn) {
  // The bestiary's page turn: the hook lowers the flag, and the next press raises it again.
  SceneFixture f;
  Animator& book = f.scene().CreateNode("book").AddComponent<Animator>();
  int turns = 0;
  int shown = 0;
  book.OnStateEnd("TurnRight", [&] {  // declared before its state
    // No state is tied to false here, so this only records the value and does not start anything
    // from inside the hook.
    book.SetBool("animBookRight", false);
    ++shown;
  });
  book.AddState("TurnRight", {"animBookRight", true}, 0.2, [&turns] { ++turns; });
  book.SetBool("animBookRight", true);
  // 0.2 s is 12 frames, exactly one page turn.
  f.Frames(12);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(book.GetBool("animBookRight"));
  book.SetBool("animBookRight", true);
  f.Frames(12);
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(shown, 2);
}

TEST(Animator, AHookThatEntersAStatePlaysIt) {
  BoxFixture f;
  // A second hook for Open. It is added after the fixture's own and runs after it, which is why
  // "end Open" comes before "enter Close" in the journal.
  f.animator.OnStateEnd("Open", [&f] { f.animator.SetBool("IsOpen", false); });
  f.animator.SetBool("IsOpen", true);
  f.Frames(30);
  EXPECT_EQ(f.animator.CurrentState(), "Close");
  // The state entered by the hook must survive the end of Open, which is still being handled when
  // the hook runs.
  EXPECT_TRUE(f.animator.IsPlaying());
  f.Frames(15);
  EXPECT_EQ(f.journal, (Journal{"enter Open", "end Open", "enter Close", "end Close"}));
}

TEST(Animator, AZeroDurationEndsAtTheNextFrame) {
  SceneFixture f;
  Animator& animator = f.scene().CreateNode("flash").AddComponent<Animator>();
  int ends = 0;
  animator.AddState("Flash", {"Go", true}, 0);
  animator.OnStateEnd("Flash", [&ends] { ++ends; });
  animator.SetBool("Go", true);
  // Even with no duration the end does not come inside SetBool, so a caller can finish its own
  // work before the hook runs.
  EXPECT_EQ(ends, 0);
  f.Frames(1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace torchward::engine
