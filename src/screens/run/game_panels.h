#pragma once

namespace torchward {

namespace engine {
class Node;
class Scene;
}  // namespace engine

class EncounterFlow;
class HeroAbilities;
class MapManager;

// The run screen's panels, each a modal node tagged "Panel", hidden until the run shows it.

// The ability button opens "panelAbility": the hero's ability text (`textSkill`), the plain
// confirm `useAbility`, its video form `buttonVideo`, and "CloseAbilityPanel".
void BuildAbilityPanel(engine::Scene& scene, MapManager& manager, HeroAbilities& abilities);
// "panelChooseWeapon": the weapon in hand and the one on the board with their damage, and
// the controls "GrabWeapon" and "NoGrabbingWeapon".
void BuildWeaponPanel(engine::Scene& scene, EncounterFlow& encounters);
// The HUD's "GiveUp" control and its "panelGiveUp": "StartDie" ends the run (the coins go to
// the wallet as at a death), "CloseGiveUp" plays on. Taken only between turns.
void BuildGiveUpPanel(engine::Scene& scene, EncounterFlow& encounters);
// The first run's tutorial box (shown by the run's set-up while the tutorial is not done).
engine::Node& BuildTutorialBox(engine::Scene& scene);

}  // namespace torchward
