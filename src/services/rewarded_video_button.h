#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"
#include "services/rewarded_video_service.h"

namespace torchward::engine {
class Button;
}

namespace torchward {

class RewardedVideoService;

// Governs one rewarded-video button of a screen (the menu's daily gems, the game-over bonus,
// the run's free ability): it polls the advertising service's readiness every real second,
// lets the button be pressed only while a video can be shown, and turns the video's end into
// the screen's success or failure listeners. With no service provided it is never ready.
class RewardedVideoButton : public engine::Component {
 public:
  using Event = std::vector<std::function<void()>>;

  static constexpr const char* placement = "rewardedVideo";

  // The button it governs may be none.
  explicit RewardedVideoButton(engine::Button* button = nullptr);

  // Fired when a video becomes ready after not being ready.
  Event onAdAvailable;
  Event onAdSuccess;
  Event onAdFail;
  engine::WeakRef<engine::Button> watchAdButton;
  // True: videos of `placement`; false: of the default placement.
  bool rewardedAd = true;
  // The readiness the last poll saw.
  bool advertisementAvailable = false;

  void showAd();
  void showRewardedAd();
  void showDefaultAd();
  void HandleShowResult(ShowResult result);

 protected:
  void Awake() override;
  // The poll runs while the button is shown, and starts again when it is shown again.
  void OnEnable() override;

 private:
  engine::Sequence testForAdvertisement();
  RewardedVideoService* Service() const;
  bool IsReady(bool ofPlacement) const;
  void Show(bool ofPlacement);
  void SetClickable(bool clickable) const;
  static void Fire(const Event& event);
};

}  // namespace torchward
