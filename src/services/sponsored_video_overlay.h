#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/life_token.h"
#include "engine/sequence.h"
#include "services/rewarded_video_service.h"

namespace torchward::engine {
class Label;
}

namespace torchward {

// The full-screen panel our sponsored video plays in: a dark backdrop that shields the screen
// below, a "Sponsored" title, a countdown of real seconds and a close control named
// "CloseSponsoredVideo". Reaching the end answers Finished, closing early Skipped; if the
// screen goes away first (a scene change) the answer is Failed, delivered on the next frame.
// It answers exactly once and then removes its node. SponsoredVideoService makes it.
class SponsoredVideoOverlay : public engine::Component {
 public:
  using Answer = std::function<void(ShowResult)>;

  static constexpr const char* kNodeName = "SponsoredVideo";
  static constexpr const char* kCloseButtonName = "CloseSponsoredVideo";

  SponsoredVideoOverlay(double seconds, Answer answer)
      : seconds_(seconds), answer_(std::move(answer)) {}

  // The close control's action: ends the video early.
  void Close() { Conclude(ShowResult::Skipped); }
  bool Answered() const { return answered_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Build();
  engine::Sequence Countdown();
  void Conclude(ShowResult result);

  double seconds_;
  Answer answer_;
  bool answered_ = false;
  engine::WeakRef<engine::Label> countdown_;
};

}  // namespace torchward
