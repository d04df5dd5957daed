/*
 * Checks when the steps of a sequence run: the first inside StartSequence, the later ones during
 * frames once their wait is over. The walker notes each step together with the frame number, so
 * the journal shows both order and timing. Frames are 1/60 s long, which turns the waits into
 * exact frame counts. Further tests end sequences by handle, through their owner, by an exception
 * and from within their own step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// A component whose sequences note their steps, with the frame each ran in.
class Walker : public Component {
 public:
  // Keeps a reference and not a copy, so the vector must outlive the component.
  explicit Walker(std::vector<std::string>& journal) : steps(journal) {}
  std::vector<std::string>& steps;

  Sequence Walk() {
    Note("first");
    co_await Wait(0.25);
    Note("after 0.25 s");
    co_await NextFrame();
    Note("next frame");
  }

  // The name is taken by value so that the coroutine frame owns it; a reference to the caller's
  // temporary would dangle after the first wait.
  Sequence Counter(std::string name, int waits) {
    for (int i = 0; i < waits; ++i) {
      Note(name + std::to_string(i));
      co_await NextFrame();
    }
  }

  Sequence Realtime() {
    co_await WaitRealtime(1.0);
    Note("real second");
  }

  Sequence Failing() {
    Note("before throw");
    co_await NextFrame();
    // Thrown on resuming, not in the first step, so it surfaces while a frame is being stepped and
    // not inside StartSequence.
    throw std::runtime_error("bad step");
  }

  Sequence Parent(SequenceHandle child) {
    co_await WaitFor(child);
    Note("child done");
  }

  // Notes look like "a0@12": the step, then the frame it ran in.
  void Note(const std::string& what) {
    steps.push_back(what + "@" + std::to_string(GetRuntime().GetTime().FrameCount()));
  }
};

struct WalkerFixture : SceneFixture {
  std::vector<std::string> journal;  // outlives the walker, which a test destroys
  Walker& walker = scene().CreateNode("walker").AddComponent<Walker>(journal);
};

TEST(Sequence, FirstStepRunsInsideStartAndGameWaitsCountFrames) {
  WalkerFixture f;
  const std::int64_t start = f.runtime.GetTime().FrameCount();
  f.walker.StartSequence(f.walker.Walk());
  ASSERT_EQ(f.walker.steps.size(), 1u) << "the first step runs inline";
  // Fourteen frames are about 0.233 s, still short of the wait.
  f.Frames(14);
  EXPECT_EQ(f.walker.steps.size(), 1u);
  f.Frames(1);  // 15 frames of 1/60 s make 0.25 s
  ASSERT_EQ(f.walker.steps.size(), 2u);
  EXPECT_EQ(f.walker.steps[1], "after 0.25 s@" + std::to_string(start + 15));
  f.Frames(1);
  ASSERT_EQ(f.walker.steps.size(), 3u);
  EXPECT_EQ(f.walker.steps[2], "next frame@" + std::to_string(start + 16));
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);
}

TEST(Sequence, GameTimeIsCappedWhileRealTimeIsNot) {
  WalkerFixture f;
  f.walker.StartSequence(f.walker.Realtime());
  f.walker.StartSequence(f.walker.Walk());
  f.runtime.Step(1.2);  // one long stall: game time advances only a third of a second
  // Real time moves 1.2 s, past the 1 s wait, and game time about 0.333 s, past 0.25 s. With the
  // note from Walk's first step that makes three.
  EXPECT_EQ(f.walker.steps.size(), 3u) << "the real-second wait and 0.25 s are over";
  EXPECT_NEAR(f.runtime.GetTime().DeltaTime(), Time::kMaximumDeltaTime, 1e-9);
}

TEST(Sequence, SeveralInterleaveOnlyAtTheirWaits) {
  WalkerFixture f;
  f.walker.StartSequence(f.walker.Counter("a", 2));
  f.walker.StartSequence(f.walker.Counter("b", 2));
  // Both first steps ran at the starts, in the frame before this one. The second steps then follow
  // in the order the sequences were started.
  f.Frames(1);
  const std::string frame = std::to_string(f.runtime.GetTime().FrameCount());
  const std::string before = std::to_string(f.runtime.GetTime().FrameCount() - 1);
  EXPECT_EQ(f.walker.steps, (std::vector<std::string>{"a0@" + before, "b0@" + before, "a1@" + frame,
                                                      "b1@" + frame}));
}

TEST(Sequence, StopsByHandleAndWhenTheOwnerIsDisabledOrDestroyed) {
  WalkerFixture f;
  const SequenceHandle stopped = f.walker.StartSequence(f.walker.Counter("s", 10));
  f.walker.StopSequence(stopped);
  f.Frames(3);
  // Counter notes one step inside StartSequence, so each start in this test adds exactly one
  // entry: s0 here, then d0, then x0. Any further entry would mean a stopped sequence had gone on.
  EXPECT_EQ(f.walker.steps.size(), 1u);

  f.walker.StartSequence(f.walker.Counter("d", 10));
  f.walker.SetEnabled(false);
  f.Frames(3);
  EXPECT_EQ(f.walker.steps.size(), 2u);

  f.walker.SetEnabled(true);
  f.walker.StartSequence(f.walker.Counter("x", 10));
  f.scene().Destroy(f.walker.GetNode());
  f.Frames(3);
  // Reads the fixture's journal, because the walker and its reference to it are gone.
  EXPECT_EQ(f.journal.size(), 3u);
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);
}

TEST(Sequence, AnExceptionEndsOnlyThatSequenceAndIsLogged) {
  WalkerFixture f;
  LogCapture log;
  f.walker.StartSequence(f.walker.Failing());
  const SequenceHandle other = f.walker.StartSequence(f.walker.Counter("c", 3));
  f.Frames(1);
  EXPECT_EQ(log.Texts(LogLevel::kError).size(), 1u);
  EXPECT_TRUE(f.runtime.Sequences().IsRunning(other));
  // Counter needs three more resumes to end after its start: one came with the frame above, the
  // other two come here.
  f.Frames(3);
  EXPECT_FALSE(f.runtime.Sequences().IsRunning(other));
}

TEST(Sequence, WaitForResumesAfterTheOtherEnds) {
  WalkerFixture f;
  const SequenceHandle child = f.walker.StartSequence(f.walker.Counter("c", 2));
  f.walker.StartSequence(f.walker.Parent(child));
  f.Frames(1);
  // c0 and c1 only: the child is still in its last wait, so the parent must not have moved.
  EXPECT_EQ(f.walker.steps.size(), 2u);
  f.Frames(2);
  ASSERT_EQ(f.walker.steps.size(), 3u);
  // Compares just the start of the note, leaving open which of the two frames woke the parent.
  EXPECT_EQ(f.walker.steps.back().rfind("child done", 0), 0u);
}

// Destroys its own node in the middle of its own sequence.
class SelfDestroyer : public Component {
 public:
  int steps = 0;
  Sequence Run() {
    ++steps;
    co_await NextFrame();
    ++steps;
    // The rest of this step still runs in a live frame, but the wait below is not resumed, so
    // steps stays at 2.
    GetScene().Destroy(GetNode());
    co_await NextFrame();
    ++steps;
  }
};

TEST(Sequence, ASequenceMayDestroyItsOwnOwner) {
  SceneFixture f;
  auto& self = f.scene().CreateNode("self").AddComponent<SelfDestroyer>();
  self.StartSequence(self.Run());
  // Taken before the frame that destroys the component. Afterwards self dangles, so the test asks
  // the weak reference and does not read steps.
  const WeakRef<SelfDestroyer> ref = MakeRef(self);
  f.Frames(1);
  EXPECT_FALSE(ref);
  f.Frames(3);
  EXPECT_EQ(f.runtime.Sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace torchward::engine
