#pragma once

#include <cstdint>

#include "screens/tutorial/dialogue.h"

namespace torchward {

// The tutorial spoken at the start of the first run, in the profile's language (2 Spanish,
// anything else English): moving, fighting armed and unarmed, potions and coins, the ability
// button and chests.
Dialogue FirstRunDialogue(std::int32_t language);

}  // namespace torchward
