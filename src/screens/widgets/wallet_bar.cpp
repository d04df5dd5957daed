/*
 * Lays out a strip with the coin count and, on request, the gem count, then hands both labels to a
 * CoinUiInitializer on the bar. The coins start as a plain 0, while the gems start from the
 * profile's number.
 */
#include "screens/widgets/wallet_bar.h"

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/coin_ui_initializer.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {

engine::Node& BuildWalletBar(engine::Scene& scene, engine::Node* parent, WalletGems gems) {
  using screen_nodes::Panel;
  using screen_nodes::Picture;
  using screen_nodes::Text;
  // In the parentless 960-high world the top edge lies at -436 - 44 = -480, flush with the
  // screen's top.
  engine::Node& bar = Panel(scene, "WalletBar", {0, -436}, {540, 88}, palette::kDusk, parent);
  Picture(scene, "WalletCoinIcon", "Sprites/UI/coin", {-236, 0}, {44, 44}, &bar);
  engine::Label& coins =
      Text(scene, "WalletCoins", "0", 30, palette::kFlame, {-156, 0}, {110, 44}, &bar);
  coins.SetBold(true);
  engine::Label* gemLabel = nullptr;
  if (gems == WalletGems::kShown) {
    Picture(scene, "WalletGemIcon", "Sprites/UI/gem", {-70, 0}, {44, 44}, &bar);
    const int held = UserSettingsRepository::Instance().UserData.gems;
    gemLabel = &Text(scene, "WalletGems", std::to_string(held), 30, palette::kMist, {6, 0},
                     {100, 44}, &bar);
    gemLabel->SetBold(true);
  }
  // gemLabel is still null here when the gems are not shown.
  bar.AddComponent<CoinUiInitializer>(&coins.GetNode(), gemLabel, true, false);
  return bar;
}

}  // namespace torchward
