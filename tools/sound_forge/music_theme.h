#pragma once

#include "synth.h"

namespace torchward::forge {

// The game's one music track: a sixteen-bar tune in D minor for lead, bass, pad and drums
// at 100 beats a minute (38.4 s). It loops without a seam: its length is a whole number of
// bars, and every note or echo that rings past the end is folded back onto the start.
Track ComposeTheme();

}  // namespace torchward::forge
