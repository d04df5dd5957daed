/*
 * Lets one sponsored overlay run at a time, spaced by a real-time deadline. Initialize sets the
 * deadline, IsReady checks it together with the showing flag, and Show raises that flag until the
 * overlay's answer lowers it and sets the next deadline.
 */
#include "services/sponsored_video_service.h"

#include <utility>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "services/sponsored_video_overlay.h"

namespace torchward {

SponsoredVideoService::SponsoredVideoService(engine::Runtime& runtime, bool enabled)
    : runtime_(runtime), enabled_(enabled) {}

double SponsoredVideoService::Now() const {
  return runtime_.GetTime().RealtimeSinceStart();
}

void SponsoredVideoService::Initialize(const std::string& /*gameId*/, bool /*testMode*/) {
  // A repeated call must not push readyAt further back.
  if (state_->initialized) {
    return;
  }
  state_->initialized = true;
  state_->readyAt = Now() + kReadyDelay;
}

bool SponsoredVideoService::IsReady(const std::string& /*placement*/) const {
  return IsReady();
}

bool SponsoredVideoService::IsReady() const {
  return enabled_ && state_->initialized && !state_->showing && Now() >= state_->readyAt;
}

void SponsoredVideoService::Show(const std::string& /*placement*/, ShowCallback callback) {
  Show(std::move(callback));
}

void SponsoredVideoService::Show(ShowCallback callback) {
  engine::Scene* scene = runtime_.Scenes().Active();
  if (!IsReady() || scene == nullptr) {
    FailLater(std::move(callback));
    return;
  }
  state_->showing = true;
  auto answer = [state = state_, runtime = &runtime_,
                 callback = std::move(callback)](ShowResult result) {
    // Settled before the callback runs, so a Show made from inside it gets Failed: readyAt is
    // already two seconds ahead.
    state->showing = false;
    state->readyAt = runtime->GetTime().RealtimeSinceStart() + kReadyDelay;
    if (callback) {
      callback(result);
    }
  };
  scene->CreateNode(SponsoredVideoOverlay::kNodeName)
      .AddComponent<SponsoredVideoOverlay>(kVideoSeconds, std::move(answer));
}

void SponsoredVideoService::FailLater(ShowCallback callback) {
  // Posted instead of called here, so the caller's callback does not run while Show is still on
  // the stack.
  runtime_.Queue().Post([callback = std::move(callback)] {
    if (callback) {
      callback(ShowResult::Failed);
    }
  });
}

}  // namespace torchward
