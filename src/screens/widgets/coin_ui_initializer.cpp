/*
 * Copies wallet numbers from the profile into labels by polling, so nothing has to announce a
 * change. Refresh does all the work, for waking and for each frame alike, and skips a label that
 * is not there.
 */
#include "screens/widgets/coin_ui_initializer.h"

#include <string>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/screen_nodes.h"

namespace torchward {

CoinUiInitializer::CoinUiInitializer(engine::Node* coinTextHolder, engine::Label* gemsText,
                                     bool isGlobalCoinAmount, bool isLastRoundCoinAmount)
    : _coinTextHolder(screen_nodes::RefTo(coinTextHolder)),
      _gemsText(screen_nodes::RefTo(gemsText)),
      IsGlobalCoinAmount(isGlobalCoinAmount),
      IsLastRoundCoinAmount(isLastRoundCoinAmount) {}

void CoinUiInitializer::Refresh() {
  // The label is looked up from its holder on each refresh, so one replaced below the holder is
  // picked up.
  if (const engine::Node* holder = _coinTextHolder.Get()) {
    _coinText = screen_nodes::RefTo(screen_nodes::LabelOf(*holder));
  }
  const torchward::UserData& profile = UserSettingsRepository::Instance().UserData;
  if (GetRuntime().ActiveScene().Name() != "GameOver") {
    if (engine::Label* gems = _gemsText.Get()) {
      gems->SetText(std::to_string(profile.gems));
    }
  }
  engine::Label* coins = _coinText.Get();
  if (coins == nullptr) {
    return;
  }
  // The stored coins win when both flags are set; with neither, the label keeps its text.
  if (IsGlobalCoinAmount) {
    coins->SetText(std::to_string(profile.coins));
  } else if (IsLastRoundCoinAmount) {
    coins->SetText(std::to_string(profile.coinsLastRound));
  }
}

}  // namespace torchward
