// The rewarded-video button over a scripted advertising service: the readiness poll on real
// time, the clickable button, the one announcement per availability, and the show results.
#include "services/rewarded_video_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "services/rewarded_video_service.h"

namespace torchward {
namespace {

// Answers readiness as told and keeps what it was asked; "" stands for the default placement.
class ScriptedVideoService final : public RewardedVideoService {
 public:
  // Readiness is set by the tests, so initialization has nothing to do.
  void Initialize(const std::string& /*gameId*/, bool /*testMode*/) override {}
  bool IsReady(const std::string& placement) const override {
    asked.push_back(placement);
    return ready;
  }
  // Forwards an empty placement, so the log shows which of the two overloads the button used.
  bool IsReady() const override { return IsReady(std::string()); }
  // Keeps the callback instead of running it, so a test decides when the video ends and with what
  // result. A second show replaces the one pending.
  void Show(const std::string& placement, ShowCallback callback) override {
    shown.push_back(placement);
    pending = std::move(callback);
  }
  void Show(ShowCallback callback) override { Show(std::string(), std::move(callback)); }

  bool ready = false;
  // Mutable because the readiness query is const but still has to log what it was asked.
  mutable std::vector<std::string> asked;
  std::vector<std::string> shown;
  ShowCallback pending;
};

class RewardedVideoButtonTest : public ::testing::Test {
 protected:
  // Kept out of the setup so that a test can also run with no service registered.
  void Provide() { world.runtime.Services().Provide<RewardedVideoService>(service); }

  // A "buttonVideo" node with its button and the component governing it, listeners counted.
  RewardedVideoButton& MakeButton() {
    // The button is added first because the component takes a pointer to it. The listeners capture
    // the fixture, whose counters outlive the scene's use of them within a test.
    engine::Node& node = world.scene().CreateNode("buttonVideo");
    button = &node.AddComponent<engine::Button>();
    RewardedVideoButton& video = node.AddComponent<RewardedVideoButton>(button);
    video.onAdAvailable.push_back([this] { ++available; });
    video.onAdSuccess.push_back([this] { ++succeeded; });
    video.onAdFail.push_back([this] { ++failed; });
    return video;
  }

  // Frames of 1/60 s for that many real seconds.
  void Seconds(double seconds) {
    // Rounds to whole frames: 0.45 s is 27 frames and 0.1 s is 6. Truncating could lose a frame
    // when the product falls just below a whole number.
    world.runtime.StepFrames(static_cast<int>(std::lround(seconds * 60)));
  }

  engine::testing::SceneFixture world;
  std::shared_ptr<ScriptedVideoService> service = std::make_shared<ScriptedVideoService>();
  engine::Button* button = nullptr;
  int available = 0;
  int succeeded = 0;
  int failed = 0;
};

TEST_F(RewardedVideoButtonTest, ThePollCountsRealSecondsAndAnnouncesEachAvailabilityOnce) {
  Provide();
  service->ready = true;
  // A paused game clock must not stop the poll.
  world.runtime.GetTime().SetTimeScale(0);
  RewardedVideoButton& video = MakeButton();
  EXPECT_FALSE(button->Interactable()) << "not clickable before the first poll";

  // The two steps bracket the first poll: none by 0.45 s, one by 0.55 s.
  Seconds(0.45);
  EXPECT_TRUE(service->asked.empty());
  Seconds(0.1);
  EXPECT_EQ(service->asked, std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(button->Interactable());
  EXPECT_TRUE(video.advertisementAvailable);
  EXPECT_EQ(available, 1);

  // Then once a second: still ready, so no second announcement.
  Seconds(0.9);
  EXPECT_EQ(service->asked.size(), 1u);
  // The clock goes from 1.45 s to 3.45 s. With polls a second apart after the first, two more fall
  // in that span and make three.
  Seconds(2.0);
  EXPECT_EQ(service->asked.size(), 3u);
  EXPECT_EQ(available, 1);

  // A change in the service shows at the next poll, so a step of one second is enough to take in
  // one. Going unavailable is what allows a new announcement later.
  service->ready = false;
  Seconds(1.0);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(video.advertisementAvailable);
  service->ready = true;
  Seconds(1.0);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(available, 2) << "available again after a spell without videos";
}

TEST_F(RewardedVideoButtonTest, TheDefaultPlacementIsAskedWhenNotARewardedAd) {
  Provide();
  service->ready = true;
  RewardedVideoButton& video = MakeButton();
  // Set after the component is made but before its first poll, so the choice is read at poll time.
  video.rewardedAd = false;
  Seconds(0.6);
  EXPECT_EQ(service->asked, std::vector<std::string>{""});
  video.showAd();
  EXPECT_EQ(service->shown, std::vector<std::string>{""});
}

TEST_F(RewardedVideoButtonTest, WithNoServiceItIsNeverReady) {
  RewardedVideoButton& video = MakeButton();
  // Long enough for several polls, so a missing service has to be handled repeatedly and not just
  // at the start.
  Seconds(3);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(video.advertisementAvailable);
  EXPECT_EQ(available, 0);
  // Showing without a service reports a failure at once; a caller waiting for an outcome still
  // gets one.
  video.showAd();
  EXPECT_EQ(failed, 1);
}

TEST_F(RewardedVideoButtonTest, ShowResultsBecomeSuccessOrFailure) {
  struct Case {
    ShowResult result;
    int succeeded;
    int failed;
  };
  // The value 7 is outside the named results and must count as neither success nor failure, so no
  // reward can come of it.
  const Case cases[] = {
      {ShowResult::Finished, 1, 0},
      {ShowResult::Skipped, 0, 1},
      {ShowResult::Failed, 0, 1},
      {static_cast<ShowResult>(7), 0, 0},
  };
  Provide();
  service->ready = true;
  RewardedVideoButton& video = MakeButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The same button is used for all the cases, so the counters and the log start from zero each
    // time.
    succeeded = failed = 0;
    service->shown.clear();
    // No frame has run, so the poll has not yet happened. The show goes ahead because the service
    // is ready now, not because of the polled flag.
    video.showAd();
    ASSERT_EQ(service->shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(succeeded + failed, 0) << "nothing before the video ends";
    service->pending(c.result);
    EXPECT_EQ(succeeded, c.succeeded);
    EXPECT_EQ(failed, c.failed);
  }
}

TEST_F(RewardedVideoButtonTest, AShowThatIsNotReadyFailsWithoutAVideo) {
  Provide();
  RewardedVideoButton& video = MakeButton();
  // The service is provided but not ready. Both ways to show must check that for themselves, and
  // each adds one failure.
  video.showRewardedAd();
  video.showDefaultAd();
  EXPECT_TRUE(service->shown.empty());
  EXPECT_EQ(failed, 2);
}

TEST_F(RewardedVideoButtonTest, AnAnswerAfterTheScreenClosedReachesNoListener) {
  Provide();
  service->ready = true;
  // The returned reference is not kept, since the component goes away with its scene.
  MakeButton().showAd();
  world.runtime.Scenes().LoadScene("Other");
  // One frame lets the scene change take effect before the answer arrives.
  world.Frames(1);
  // The service still holds the callback after the button is gone, so the callback has to notice
  // that and do nothing.
  service->pending(ShowResult::Finished);
  EXPECT_EQ(succeeded + failed, 0);
}

}  // namespace
}  // namespace torchward
