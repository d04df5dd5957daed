#pragma once

namespace torchward::engine {
class Scene;
}

namespace torchward {

// Builds the bestiary, "Bestiary": the wallet's coins, the tabs "ChangeEnemy" and
// "ChangeWeapon", the open book (the entry's picture on the left page, its name, numbers and
// description on the right) with the lock group "lockAndPrice" and its unlock button
// "BuyEnemyOrWeapon", the page-turning "Back" and "Next", and the ways out "GoToHeroSelect"
// and "GoToMenu".
void BuildBestiaryScene(engine::Scene& scene);

}  // namespace torchward
