#pragma once

#include <memory>
#include <string>

#include "services/rewarded_video_service.h"

namespace torchward::engine {
class Runtime;
}

namespace torchward {

// Our stand-in for an advertising network, with its real interface: a video is ready a short
// real-time delay after Initialize (and again that long after each video), and showing one
// puts a sponsored overlay of our own over the active screen (SponsoredVideoOverlay). Switched
// off, it is never ready and every show fails. Lives in the runtime's services.
class SponsoredVideoService final : public RewardedVideoService {
 public:
  // Real seconds from Initialize (or the end of a video) until a video is ready.
  static constexpr double kReadyDelay = 2.0;
  // Real seconds a video lasts.
  static constexpr double kVideoSeconds = 5.0;

  SponsoredVideoService(engine::Runtime& runtime, bool enabled);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  bool IsReady() const override;
  // Not ready (or no screen open): the callback gets Failed on the next frame.
  void Show(const std::string& placement, ShowCallback callback) override;
  void Show(ShowCallback callback) override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  // Shared with the overlay on screen, which may outlive a service nobody holds any more.
  struct State {
    bool initialized = false;
    bool showing = false;
    double readyAt = 0;  // real time
  };

  double Now() const;
  void FailLater(ShowCallback callback);

  engine::Runtime& runtime_;
  bool enabled_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace torchward
