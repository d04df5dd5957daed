// Our sponsored stand-in for an advertising network: readiness after its delay, the overlay
// and its countdown, and the one answer of each video: finished, skipped, or failed when the
// screen goes away.
#include "services/sponsored_video_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/click_dispatch.h"
#include "engine/ui/label.h"
#include "services/provide_rewarded_video_service.h"
#include "services/rewarded_video_button.h"
#include "services/sponsored_video_overlay.h"

namespace torchward {
namespace {

// Drives the sponsored video service through simulated frames and checks when it is ready, what
// its overlay shows and which answer each video gives. The service is created on the fixture's
// runtime, must be initialised and left to run past its delay before it can show, and then puts an
// overlay node into the open scene. Answers arrive through a callback that appends to a shared
// list, so a test can check both the kind of answer and that no second one follows.
class SponsoredVideoServiceTest : public ::testing::Test {
 protected:
  void Seconds(double seconds) {
    // Sixty frames make a second. The product is rounded because 1.9 * 60 may come out just under
    // 114, and a plain cast would then lose a frame.
    world.runtime.StepFrames(static_cast<int>(std::lround(seconds * 60)));
  }
  engine::Node* Overlay() { return world.scene().FindByName(SponsoredVideoOverlay::kNodeName); }
  std::string Countdown() {
    engine::Node* overlay = Overlay();
    engine::Node* label = overlay ? overlay->FindChild("SponsoredCountdown") : nullptr;
    // A missing overlay or label gives a text that no countdown matches, so the test fails on the
    // comparison instead of following a null pointer.
    return label ? label->GetComponent<engine::Label>()->Text() : "(none)";
  }
  // Shows a video once it is ready; its answers land in `answers`.
  void ShowWhenReady() {
    service->Initialize("game", false);
    // The extra 0.1 s is six frames, enough to be past the delay and not right on its edge.
    Seconds(SponsoredVideoService::kReadyDelay + 0.1);
    ASSERT_TRUE(service->IsReady("rewardedVideo"));
    service->Show("rewardedVideo", [this](ShowResult result) { answers.push_back(result); });
  }

  engine::testing::SceneFixture world;
  // Members are initialised in the order they are declared, so `world` has to stay above this
  // line.
  std::shared_ptr<SponsoredVideoService> service = ProvideRewardedVideoService(world.runtime, true);
  std::vector<ShowResult> answers;
};

TEST_F(SponsoredVideoServiceTest, ReadyOnlyARealDelayAfterInitialisingAndOnlyWhenOn) {
  EXPECT_EQ(world.runtime.Services().TryGet<RewardedVideoService>(), service.get());
  Seconds(3);
  EXPECT_FALSE(service->IsReady()) << "never initialised";
  // With game time stopped the delay must still run out, which shows that it does not follow the
  // time scale. The two steps below place its end between 1.9 and 2.1 s.
  world.runtime.GetTime().SetTimeScale(0);
  service->Initialize("game", false);
  Seconds(1.9);
  EXPECT_FALSE(service->IsReady());
  Seconds(0.2);
  EXPECT_TRUE(service->IsReady());
  EXPECT_TRUE(service->IsReady("rewardedVideo"));
  service->SetEnabled(false);
  EXPECT_FALSE(service->IsReady());
}

TEST_F(SponsoredVideoServiceTest, WatchingToTheEndFinishesOnceAndRemovesTheOverlay) {
  ShowWhenReady();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_NE(Overlay()->FindChild(SponsoredVideoOverlay::kCloseButtonName), nullptr);
  EXPECT_EQ(Overlay()->FindChild("SponsoredTitle")->GetComponent<engine::Label>()->Text(),
            "Sponsored");
  EXPECT_EQ(Countdown(), "5");
  EXPECT_FALSE(service->IsReady()) << "one video at a time";
  Seconds(3.1);
  // After 3.1 s of 5 there are 1.9 s left, shown as 2: the countdown rounds up.
  EXPECT_EQ(Countdown(), "2");
  EXPECT_TRUE(answers.empty());
  Seconds(2.0);
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(Overlay(), nullptr);
  // Long enough for a repeated answer to show itself and for the ready delay to pass again.
  Seconds(10);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(service->IsReady()) << "the next video loads after the delay";
}

TEST_F(SponsoredVideoServiceTest, ClosingEarlySkipsOnce) {
  ShowWhenReady();
  Seconds(1.5);
  engine::Node* close = Overlay()->FindChild(SponsoredVideoOverlay::kCloseButtonName);
  ASSERT_TRUE(close->GetComponent<engine::Button>()->Click());
  // The answer is there as soon as the click returns, while the overlay's removal is only checked
  // after one more frame.
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Skipped});
  world.Frames(1);
  EXPECT_EQ(Overlay(), nullptr);
  Seconds(6);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SponsoredVideoServiceTest, AScreenChangeDuringTheVideoAnswersFailed) {
  ShowWhenReady();
  Seconds(1);
  world.runtime.Scenes().LoadScene("Other");
  world.Frames(2);
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Failed});
  // Together with the second before the change this is longer than the five-second countdown, so
  // one that was still running would add its answer here.
  Seconds(6);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SponsoredVideoServiceTest, AShowThatIsNotReadyFailsOnTheNextFrame) {
  // Initialize was not called, so the service cannot be ready.
  service->Show([this](ShowResult result) { answers.push_back(result); });
  EXPECT_TRUE(answers.empty()) << "answers come later, as from a real network";
  EXPECT_EQ(Overlay(), nullptr);
  world.Frames(1);
  EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(SponsoredVideoServiceTest, TheOverlayShieldsTheScreenBelow) {
  engine::Node& below = world.scene().CreateNode("PlayGame");
  below.SetSize({200, 100});
  below.AddComponent<engine::Button>();
  // Proves that the button is hit at this point without an overlay; otherwise the check after
  // showing the video would mean little.
  ASSERT_EQ(engine::FindClickTarget(world.scene(), {0, 0}), &below);
  ShowWhenReady();
  EXPECT_EQ(engine::FindClickTarget(world.scene(), {0, 0}), Overlay());
  engine::Node* close = Overlay()->FindChild(SponsoredVideoOverlay::kCloseButtonName);
  const engine::Vec3 at = close->WorldPosition();
  // The shield must not cover its own close button, or the video could not be skipped.
  EXPECT_EQ(engine::FindClickTarget(world.scene(), {at.x, at.y}), close);
}

TEST_F(SponsoredVideoServiceTest, AButtonWatchesAVideoToItsReward) {
  engine::Node& node = world.scene().CreateNode("buttonVideo");
  auto& button = node.AddComponent<engine::Button>();
  auto& video = node.AddComponent<RewardedVideoButton>(&button);
  int available = 0;
  int succeeded = 0;
  video.onAdAvailable.push_back([&available] { ++available; });
  video.onAdSuccess.push_back([&succeeded] { ++succeeded; });
  service->Initialize("game", false);
  Seconds(2.6);
  // The 2.6 s leave many frames after the service becomes ready, so a count of one also shows that
  // the event is not repeated on each frame.
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(button.Interactable());
  video.showAd();
  Seconds(5.1);
  EXPECT_EQ(succeeded, 1);
}

}  // namespace
}  // namespace torchward
