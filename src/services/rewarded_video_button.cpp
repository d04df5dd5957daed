/*
 * Keeps a button in step with whether a video can be shown, and reports how a shown video ended.
 * OnEnable starts the poll, which sets the button's state and announces availability. Showing goes
 * through Show, which asks for readiness again; the result returns through HandleShowResult to the
 * success or failure listeners.
 */
#include "services/rewarded_video_button.h"

#include "engine/runtime.h"
#include "engine/ui/button.h"

namespace torchward {

RewardedVideoButton::RewardedVideoButton(engine::Button* button) {
  if (button != nullptr) {
    watchAdButton = engine::MakeRef(*button);
  }
}

void RewardedVideoButton::Awake() {
  SetClickable(false);
}

void RewardedVideoButton::OnEnable() {
  StartSequence(testForAdvertisement());
}

engine::Sequence RewardedVideoButton::testForAdvertisement() {
  co_await engine::WaitRealtime(0.5);
  while (true) {
    if (IsReady(rewardedAd)) {
      SetClickable(true);
      // Fires on the change only: polls of not ready, ready, ready, not ready, ready fire twice.
      if (!advertisementAvailable) {
        advertisementAvailable = true;
        Fire(onAdAvailable);
      }
    } else {
      SetClickable(false);
      advertisementAvailable = false;
    }
    // Real time: a paused game clock does not stop the poll.
    co_await engine::WaitRealtime(1.0);
  }
}

void RewardedVideoButton::showAd() {
  if (rewardedAd) {
    showRewardedAd();
  } else {
    showDefaultAd();
  }
}

void RewardedVideoButton::showRewardedAd() {
  Show(true);
}

void RewardedVideoButton::showDefaultAd() {
  Show(false);
}

void RewardedVideoButton::Show(bool ofPlacement) {
  // The last poll may be a second old, so readiness is asked again. This also guarantees that
  // Service() is not null below.
  if (!IsReady(ofPlacement)) {
    Fire(onAdFail);
    return;
  }
  // The screen may be gone by the time the video ends.
  auto answer = [self = engine::MakeRef(*this)](ShowResult result) {
    if (RewardedVideoButton* button = self.Get()) {
      button->HandleShowResult(result);
    }
  };
  if (ofPlacement) {
    Service()->Show(placement, answer);
  } else {
    Service()->Show(answer);
  }
}

void RewardedVideoButton::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      Fire(onAdSuccess);
      break;
    case ShowResult::Failed:
    // A skipped video counts as a failure, so the success listeners run only after one watched to
    // its end.
    case ShowResult::Skipped:
      Fire(onAdFail);
      break;
  }
}

RewardedVideoService* RewardedVideoButton::Service() const {
  // Looked up at each use, so a service provided after this component was made is still found.
  return GetRuntime().Services().TryGet<RewardedVideoService>();
}

bool RewardedVideoButton::IsReady(bool ofPlacement) const {
  const RewardedVideoService* service = Service();
  if (service == nullptr) {
    return false;
  }
  return ofPlacement ? service->IsReady(placement) : service->IsReady();
}

void RewardedVideoButton::SetClickable(bool clickable) const {
  if (engine::Button* button = watchAdButton.Get()) {
    button->SetInteractable(clickable);
  }
}

void RewardedVideoButton::Fire(const Event& event) {
  // A listener may add listeners or destroy this component; run the list as it was.
  const Event listeners = event;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& listener : listeners) {
    if (listener) {
      listener();
    }
  }
}

}  // namespace torchward
