#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// Builds the hero selection screen, "HeroSelect": the wallet with the hero the next run plays,
// the shown hero's large portrait between the browse buttons "Previous" and "Next", its name,
// level, health, weapon, ability and description, the buy-or-upgrade button "UpgradeHero" with
// its price in coins or gems, "Select", and the ways out "BackToMainMenu" and "LoadBestiary".
void BuildHeroSelectScene(engine::Scene& scene);

}  // namespace torchward
