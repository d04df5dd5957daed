#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// Builds the "GameOver" screen that follows a run: the run's coins ("coinsLastRoundText"),
// the doubled amount ("incentivizedCoinsText"), the bonus announcement beside the hidden
// video button ("buttonVideo"), the wallet (global coins and gems), a "DuplicateMoneyIfBonus"
// button that pays the run's coins once more, a single time, and a "GoToMenu" button.
void BuildGameOverScene(engine::Scene& scene);

}  // namespace torchward
