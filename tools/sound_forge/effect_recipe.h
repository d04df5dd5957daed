#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace torchward::forge {

// How many recordings each effect gets, so that a random pick among the clips of a prefix
// is heard to change.
constexpr int kTakesPerEffect = 4;

// One sound effect of the game: the clips "<prefix>_1.wav" to "<prefix>_4.wav". Each take
// is the same recipe played with other random parameters (pitch, timing, noise).
struct EffectRecipe {
  std::string prefix;
  double peak;              // loudness of its loudest sample, 0 to 1
  Track (*make)(int take);  // take from 0
};

// The sound of a hit, one per weapon family (the content's soundPrefix).
std::vector<EffectRecipe> WeaponEffects();
// Chests, potions, coins, pick-ups, the hero's pain and death, the minotaur lord's roar, the
// buttons and the close of a run.
std::vector<EffectRecipe> GameEffects();

}  // namespace torchward::forge
