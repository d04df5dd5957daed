/*
 * Fills in the game-over screen from the wallet's last-round coins when the component wakes. The
 * constructor only stores weak references to widgets built elsewhere; `Awake` then resolves each
 * one separately, so a missing widget skips its own step and leaves the others working.
 */
#include "screens/game_over/game_over_screen_initializer.h"

#include <cstdint>
#include <string>

#include "engine/node.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "screens/widgets/screen_nodes.h"
#include "services/rewarded_video_button.h"

namespace torchward {

GameOverScreenInitializer::GameOverScreenInitializer(engine::Node* runCoinsHolder,
                                                     engine::Label* doubledCoins,
                                                     RewardedVideoButton* videoButton,
                                                     engine::Label* videoButtonText)
    : coinsLastRoundText(screen_nodes::RefTo(runCoinsHolder)),
      incentivizedCoinsText(screen_nodes::RefTo(doubledCoins)),
      buttonVideo(screen_nodes::RefTo(videoButton)),
      textVideoButton(screen_nodes::RefTo(videoButtonText)) {}

void GameOverScreenInitializer::Awake() {
  const std::int32_t last = CoinManager::Instance().GetCoinsLastRound();
  if (const engine::Node* holder = coinsLastRoundText.Get()) {
    if (engine::Label* label = screen_nodes::LabelOf(*holder)) {
      label->SetText(std::to_string(last));
    }
  }
  if (engine::Label* doubled = incentivizedCoinsText.Get()) {
    // Wide enough for a run of any size.
    doubled->SetText(std::to_string(static_cast<std::int64_t>(last) * 2));
  }
  if (RewardedVideoButton* video = buttonVideo.Get()) {
    // Deactivates the whole node, not just this component, so whatever else sits on it is hidden
    // too.
    video->GetNode().SetActive(false);
  }
  if (engine::Label* announcement = textVideoButton.Get()) {
    ShowWord(*announcement, kBonusText);
  }
}

}  // namespace torchward
