#pragma once

#include "driver/script_command.h"

namespace torchward::engine {
class Scene;
}

namespace torchward {

// The script's board set-ups: a card dealt as a test needs it, the hero's health and weapon,
// the run's coins. They change the numbers directly, as no rule would (no loot, no flip, no
// clamp), show them on the cards, and step no frame. Each throws DriverError when it cannot
// be done: outside a run, a name the catalogue lacks, a slot without a card.
class BoardSetup {
 public:
  static void Deal(engine::Scene& scene, const DealCard& deal);
  static void HeroHealth(engine::Scene& scene, const SetHeroHealth& health);
  static void HeroWeapon(engine::Scene& scene, const SetHeroWeapon& weapon);
  // The wallet's run counter; the tier follows it.
  static void RunCoins(const SetRunCoins& coins);
};

}  // namespace torchward
