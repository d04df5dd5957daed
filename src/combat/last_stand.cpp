/*
 * Picks the hero's last stand from its name and remaining health, then applies the stand's effect
 * to the hero itself.
 */
#include "combat/last_stand.h"

#include "board/hero.h"

namespace torchward {
namespace {

constexpr int kVampiresHealth = 3;
constexpr int kFuryHealth = 2;
constexpr int kFuryHeal = 5;

}  // namespace

LastStandKind LastStandFor(const Hero& hero) {
  // A dead hero would also pass the low-health tests below, so it is turned away first.
  if (hero.isRaged || !hero.IsAlive()) {
    return LastStandKind::None;
  }
  if (hero.Name == "Death Knight" && hero.Health <= kVampiresHealth) {
    return LastStandKind::Vampires;
  }
  if (hero.Name == "Angry man" && hero.Health <= kFuryHealth) {
    return LastStandKind::Fury;
  }
  return LastStandKind::None;
}

void ApplyLastStandToHero(Hero& hero, LastStandKind stand) {
  if (stand == LastStandKind::None) {
    return;
  }
  if (stand == LastStandKind::Fury) {
    hero.Heal(kFuryHeal);
  }
  hero.InRage(true);
}

}  // namespace torchward
