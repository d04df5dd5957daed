#include "screens/widgets/wallet_bar.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "screens/widgets/coin_ui_initializer.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {

engine::Node& BuildWalletBar(engine::Scene& scene, const std::string& gems) {
  using screen_nodes::Panel;
  using screen_nodes::Picture;
  using screen_nodes::Text;
  engine::Node& bar = Panel(scene, "WalletBar", {0, -436}, {540, 88}, palette::kDusk);
  Picture(scene, "WalletCoinIcon", "Sprites/UI/coin", {-210, 0}, {48, 48}, &bar);
  engine::Node& coins = scene.CreateNode("WalletCoins", &bar);
  coins.SetLocalPosition({-110, 0, 0});
  coins.SetSize({140, 48});
  coins.AddComponent<engine::Label>("0", 32, palette::kFlame).SetBold(true);
  Picture(scene, "WalletGemIcon", "Sprites/UI/gem", {70, 0}, {48, 48}, &bar);
  engine::Label& gemLabel =
      Text(scene, "WalletGems", gems, 32, palette::kMist, {170, 0}, {140, 48}, &bar);
  gemLabel.SetBold(true);
  bar.AddComponent<CoinUiInitializer>(&coins, &gemLabel, true, false);
  return bar;
}

}  // namespace torchward
