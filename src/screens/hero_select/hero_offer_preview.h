#pragma once

#include <string>

#include "profile/hero_offer.h"

namespace torchward {

// The line under a hero on the hero selection that says, before any coin or gem is spent, what
// the offer gives and what it costs: a hero not owned cannot be played until bought, an upgrade
// adds one health, the last level upgrades no more. A price the wallet cannot pay says how much
// is missing.
struct HeroOfferPreview {
  HeroOffer offer;
  // The shown hero's health, upgrades included.
  int health = 0;
  int price = 0;
  bool gems = false;
  // The coins or gems the wallet holds.
  int held = 0;

  std::string Text(bool spanish) const;
};

}  // namespace torchward
