#pragma once

#include "content/language_word.h"
#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

class RewardedVideoButton;

// Sets up the game-over screen once, when it opens: the coins the run just ended brought, the
// doubled amount, and the bonus announcement beside the video button, which stays hidden (the
// screen's "DuplicateMoneyIfBonus" control pays the bonus). It does nothing per frame.
class GameOverScreenInitializer : public engine::Component {
 public:
  static constexpr LanguageWord kBonusText{"You have x2 money bonus", "Tienes bonus de dinero x2"};

  GameOverScreenInitializer() = default;
  // coinsLastRoundText carries the run's coin label (on itself or below it).
  GameOverScreenInitializer(engine::Node* runCoinsHolder, engine::Label* doubledCoins,
                            RewardedVideoButton* videoButton, engine::Label* videoButtonText);

  engine::WeakRef<engine::Node> coinsLastRoundText;
  engine::WeakRef<engine::Label> incentivizedCoinsText;
  engine::WeakRef<RewardedVideoButton> buttonVideo;
  engine::WeakRef<engine::Label> textVideoButton;

 protected:
  void Awake() override;
};

}  // namespace torchward
