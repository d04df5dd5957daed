#pragma once

namespace torchward::engine {
class Node;
class Scene;
}  // namespace torchward::engine

namespace torchward {

// Whether the wallet bar shows the gems beside the coins.
enum class WalletGems { kShown, kLeftOut };

// The wallet across the top of a screen: the coins and the gems with their icons on the bar's
// left half, kept up to date from the profile by a CoinUiInitializer (which leaves the gems
// as built on the game-over screen). The right half is the screen's own.
engine::Node& BuildWalletBar(engine::Scene& scene, engine::Node* parent = nullptr,
                             WalletGems gems = WalletGems::kShown);

}  // namespace torchward
