#pragma once

#include <string>

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// The wallet across the top of a screen: the coins and the gems with their icons, kept up to
// date from the profile by a CoinUiInitializer. `gems` is what the gem label shows first (the
// game-over screen's wallet leaves the gems as built).
engine::Node& BuildWalletBar(engine::Scene& scene, const std::string& gems = "0");

}  // namespace torchward
