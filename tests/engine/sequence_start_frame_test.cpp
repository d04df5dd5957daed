// A sequence runs its first step inside the call that starts it, and its next step no sooner
// than the next frame, wherever in the frame it was started: a component's Start or Update
// (before the frame resumes the waiting sequences) or another sequence's step (while it does).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine_test_support.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

enum class FirstWait { kNextFrame, kNoTime, kNoRealTime, kOneFrameOfTime, kASequenceEndingNow };
enum class StartedIn { kStart, kUpdate, kAnotherSequence };

// Starts, once, a sequence that notes the frame of each of its three steps; its first wait is
// the one under test, the others wait a frame.
class Starter : public Component {
 public:
  Starter(StartedIn where, FirstWait wait) : where_(where), wait_(wait) {}

  std::vector<std::int64_t> stepFrames;
  std::int64_t startFrame = -1;

 protected:
  // Started before the noted sequence, so the frame resumes it first: it ends in the very
  // frame the noted one starts in, once that one waits for it.
  void Awake() override { ending_ = StartSequence(EndsOnceTheNotedOneStarts()); }
  void Start() override {
    if (where_ == StartedIn::kStart) {
      StartNoted();
    }
  }
  void Update() override {
    if (updated_) {
      return;
    }
    updated_ = true;
    if (where_ == StartedIn::kUpdate) {
      StartNoted();
    } else if (where_ == StartedIn::kAnotherSequence) {
      // Its second step, which starts the noted one, runs while the frame resumes sequences.
      StartSequence(StartFromAStep());
    }
  }

 private:
  std::int64_t Frame() const { return GetRuntime().GetTime().FrameCount(); }

  void StartNoted() {
    startFrame = Frame();
    StartSequence(Steps());
  }

  Sequence EndsOnceTheNotedOneStarts() {
    while (startFrame < 0) {
      co_await NextFrame();
    }
  }

  Sequence StartFromAStep() {
    co_await NextFrame();
    StartNoted();
  }

  Sequence Steps() {
    stepFrames.push_back(Frame());
    switch (wait_) {
      case FirstWait::kNextFrame:
        co_await NextFrame();
        break;
      case FirstWait::kNoTime:
        co_await Wait(0);
        break;
      case FirstWait::kNoRealTime:
        co_await WaitRealtime(0);
        break;
      case FirstWait::kOneFrameOfTime:
        co_await Wait(Runtime::kFixedStep);
        break;
      case FirstWait::kASequenceEndingNow:
        co_await WaitFor(ending_);
        break;
    }
    stepFrames.push_back(Frame());
    co_await NextFrame();
    stepFrames.push_back(Frame());
  }

  StartedIn where_;
  FirstWait wait_;
  bool updated_ = false;
  SequenceHandle ending_;
};

TEST(SequenceStartFrame, ASequenceStartedMidFrameTakesOneStepThatFrameAndOneInEachAfter) {
  const struct {
    const char* name;
    FirstWait wait;
  } waits[] = {
      {"NextFrame", FirstWait::kNextFrame},
      {"Wait(0)", FirstWait::kNoTime},
      {"WaitRealtime(0)", FirstWait::kNoRealTime},
      {"Wait(one frame)", FirstWait::kOneFrameOfTime},
      {"WaitFor(a sequence that ends this frame)", FirstWait::kASequenceEndingNow},
  };
  const struct {
    const char* name;
    StartedIn where;
  } places[] = {
      {"Start", StartedIn::kStart},
      {"Update", StartedIn::kUpdate},
      {"another sequence's step", StartedIn::kAnotherSequence},
  };
  for (const auto& place : places) {
    for (const auto& wait : waits) {
      SCOPED_TRACE(std::string(wait.name) + " started in " + place.name);
      SceneFixture f;
      Starter& starter =
          f.scene().CreateNode("starter").AddComponent<Starter>(place.where, wait.wait);
      f.Frames(5);
      const std::int64_t k = starter.startFrame;
      ASSERT_GT(k, 0);
      EXPECT_EQ(starter.stepFrames, (std::vector<std::int64_t>{k, k + 1, k + 2}));
    }
  }
}

}  // namespace
}  // namespace torchward::engine
