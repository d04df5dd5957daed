/*
 * Creates the sponsored video service, registers it under the RewardedVideoService interface that
 * screens look up, and returns the same shared object by its concrete type.
 */
#include "services/provide_rewarded_video_service.h"

#include "engine/runtime.h"
#include "services/rewarded_video_service.h"
#include "services/sponsored_video_service.h"

namespace torchward {

std::shared_ptr<SponsoredVideoService> ProvideRewardedVideoService(engine::Runtime& runtime,
                                                                   bool enabled) {
  auto service = std::make_shared<SponsoredVideoService>(runtime, enabled);
  runtime.Services().Provide<RewardedVideoService>(service);
  return service;
}

}  // namespace torchward
