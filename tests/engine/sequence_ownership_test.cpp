/*
 * Checks that sequences, tweens and animator hooks survive having their owner disabled, hidden,
 * destroyed or swapped out while they run. The component's sequences write to a shared journal,
 * and the tests read from it which steps ran and in what order. The rule behind them is that a
 * stopped sequence finishes the step it is in and does not resume, and its frame stays alive until
 * that step is over. RunningCount and ActiveCount then show that nothing was left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/ui/animator.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// Sequences that pull the ground from under themselves in the middle of a step.
class Saboteur : public Component {
 public:
  // The journal is shared because a scene change destroys this component while the test still
  // reads what it wrote.
  explicit Saboteur(std::shared_ptr<std::vector<std::string>> journal)
      : journal_(std::move(journal)) {}

  Sequence DisableSelfThenGoOn() {
    std::string local = "a long local string that lives in the coroutine frame";
    co_await NextFrame();
    SetEnabled(false);
    journal_->push_back(local);  // the frame must still be alive here
    co_await NextFrame();
    journal_->push_back("never");
  }

  Sequence StopSelfThenGoOn() {
    co_await NextFrame();
    // The test assigns self only after StartSequence returns, and the first step has run by then.
    // The wait above makes sure the handle is set before it is used.
    StopSequence(self);
    journal_->push_back("after stop");
    co_await NextFrame();
    journal_->push_back("never");
  }

  Sequence HideAndShowNodeThenRestart() {
    co_await NextFrame();
    // Hiding stops the sequences running now, this one included, and showing the node again does
    // not revive them. Counter starts afterwards and so keeps running.
    GetNode().SetActive(false);
    GetNode().SetActive(true);
    StartSequence(Counter());
    journal_->push_back("hid and showed");
    co_await NextFrame();
    journal_->push_back("never");
  }

  Sequence Counter() {
    for (int i = 0; i < 3; ++i) {
      journal_->push_back("count");
      co_await NextFrame();
    }
  }

  Sequence ChangeSceneAndWait() {
    // Runs inside StartSequence, so the scene change is asked for before the first frame is
    // stepped.
    GetRuntime().Scenes().LoadScene("Other");
    co_await Wait(1.0);
    journal_->push_back("never");
  }

  SequenceHandle self;

 private:
  std::shared_ptr<std::vector<std::string>> journal_;
};

struct SaboteurFixture : SceneFixture {
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  // Must stay below journal: members are initialised in order, and the component takes its copy of
  // the pointer here.
  Saboteur& saboteur = scene().CreateNode("saboteur").AddComponent<Saboteur>(journal);
};

TEST(SequenceOwnership, AStepMayDisableOrStopItsOwnSequenceAndFinishTheStep) {
  SaboteurFixture f;
  f.saboteur.StartSequence(f.saboteur.DisableSelfThenGoOn());
  f.saboteur.self = f.saboteur.StartSequence(f.saboteur.StopSelfThenGoOn());
  f.Frames(3);
  // Disabling stops both sequences of the owner; the second never gets to its step.
  EXPECT_EQ(*f.journal,
            (std::vector<std::string>{"a long local string that lives in the coroutine frame"}));
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);

  // Enabled again, the component can start sequences. This time only StopSelfThenGoOn runs, so its
  // own stop is what keeps "never" out of the journal.
  f.saboteur.SetEnabled(true);
  f.saboteur.self = f.saboteur.StartSequence(f.saboteur.StopSelfThenGoOn());
  f.Frames(3);
  EXPECT_EQ(f.journal->back(), "after stop");
}

TEST(SequenceOwnership, HidingTheNodeMidStepStopsOnlyTheSequencesStartedBefore) {
  SaboteurFixture f;
  f.saboteur.StartSequence(f.saboteur.HideAndShowNodeThenRestart());
  f.Frames(5);
  // Counter's first step runs inside StartSequence, which puts "count" ahead of "hid and showed".
  // Its other two steps come in the following frames.
  EXPECT_EQ(*f.journal, (std::vector<std::string>{"count", "hid and showed", "count", "count"}));
}

TEST(SequenceOwnership, ASceneChangeEndsTheOldScenesSequencesAndTweens) {
  SaboteurFixture f;
  Node& card = f.scene().CreateNode("card");
  bool completed = false;
  f.runtime.Tweens().Move(card, {10, 0, 0}, 0.5)->OnComplete([&completed] { completed = true; });
  f.saboteur.StartSequence(f.saboteur.ChangeSceneAndWait());
  // Ninety frames are 1.5 s, longer than both the 0.5 s tween and the 1 s wait, so either would
  // have finished had it outlived its scene.
  f.Frames(90);
  EXPECT_EQ(f.runtime.Scenes().ActiveName(), "Other");
  EXPECT_TRUE(f.journal->empty());
  EXPECT_FALSE(completed);
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);
  EXPECT_EQ(f.runtime.Tweens().ActiveCount(), 0u);
}

TEST(SequenceOwnership, AnAnimatorHookMayDestroyTheAnimatorAndItsNode) {
  SceneFixture f;
  Node& node = f.scene().CreateNode("dialogue");
  auto& animator = node.AddComponent<Animator>();
  animator.AddState("Open", {"IsOpen", true}, 0.1);
  int after = 0;
  // The first hook destroys the animator whose hooks are being run; the second must still be
  // called. The state lasts 0.1 s, or 6 of the 10 frames below.
  animator.OnStateEnd("Open", [&] { f.scene().Destroy(node); });
  animator.OnStateEnd("Open", [&] { ++after; });
  animator.SetBool("IsOpen", true);
  f.Frames(10);
  EXPECT_EQ(after, 1) << "the hooks of one end run as a list";
  EXPECT_EQ(f.scene().FindByName("dialogue"), nullptr);
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);
}

// Stops another sequence when its frame goes, as a scope guard in a sequence might.
struct StopsOnExit {
  Component* owner;
  SequenceHandle other;
  // Runs while the stop of the guard's own sequence is still under way, so StopSequence is entered
  // a second time from within itself.
  ~StopsOnExit() { owner->StopSequence(other); }
};

class Guarded : public Component {
 public:
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
    }
  }
  Sequence WithGuard(SequenceHandle other) {
    // Lives in the coroutine frame across the waits, so it is destroyed only when the frame is.
    const StopsOnExit guard{this, other};
    for (;;) {
      co_await NextFrame();
    }
  }
};

TEST(SequenceOwnership, AFrameWhoseLocalsStopAnotherSequenceIsFreedOnce) {
  SceneFixture f;
  auto& guarded = f.scene().CreateNode("guarded").AddComponent<Guarded>();
  const SequenceHandle victim = guarded.StartSequence(guarded.Forever());
  const SequenceHandle withGuard = guarded.StartSequence(guarded.WithGuard(victim));
  const SequenceHandle bystander = guarded.StartSequence(guarded.Forever());
  f.Frames(1);
  guarded.StopSequence(withGuard);  // ASan: the nested stop freed the frame being freed
  // Stopping one sequence took two away, and the third, started after both, must be untouched.
  EXPECT_FALSE(f.runtime.Sequences().IsRunning(victim));
  EXPECT_TRUE(f.runtime.Sequences().IsRunning(bystander));
  f.Frames(1);
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 1u);
}

}  // namespace
}  // namespace torchward::engine
