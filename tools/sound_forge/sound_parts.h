#pragma once

#include <cstdint>

#include "synth.h"

namespace torchward::forge {

// The pieces most effects are made of. Each adds into `track` starting `at` seconds in.

// Air cut by something moving: band-passed noise whose band sweeps from lowHz to highHz,
// swelling for the first part of `seconds` and fading after.
void AddSwish(Track& track, double at, double seconds, double lowHz, double highHz, double volume,
              std::uint32_t seed);
// A struck piece of metal: a few inharmonic partials over baseHz, the higher ones dying
// sooner.
void AddRing(Track& track, double at, double baseHz, double decay, double volume);
// A blow on something soft or heavy: a sine falling from startHz to endHz.
void AddThud(Track& track, double at, double startHz, double endHz, double decay, double volume);
// A short burst of filtered noise: the crack, crunch or hiss of an impact.
void AddBurst(Track& track, double at, double decay, Filter filter, double cutoffHz, double volume,
              std::uint32_t seed);
// Scattered tiny clicks over `seconds`: fire crackling, coins settling.
void AddCrackle(Track& track, double at, double seconds, int clicks, double cutoffHz, double volume,
                std::uint32_t seed);

}  // namespace torchward::forge
