#pragma once

#include <memory>

namespace torchward::engine {
class Runtime;
}

namespace torchward {

class SponsoredVideoService;

// Gives the runtime its rewarded-video service (our sponsored stand-in; `enabled` false makes
// one that is never ready). main() calls it once; the service is initialised at sign-in.
std::shared_ptr<SponsoredVideoService> ProvideRewardedVideoService(engine::Runtime& runtime,
                                                                   bool enabled);

}  // namespace torchward
