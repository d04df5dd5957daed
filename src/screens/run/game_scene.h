#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// Builds the run screen, "Game": the board of three by three cards with the hero's in the
// middle, the run's coin counter, the ability button with its cooldown and panel, the weapon
// choice panel, the tutorial's dialogue box, and the components that play the run.
void BuildGameScene(engine::Scene& scene);

}  // namespace torchward
