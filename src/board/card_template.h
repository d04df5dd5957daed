#pragma once

#include "engine/node_template.h"

namespace torchward {

// The run screen's card: a collider tagged "Card", the card's face (frame, entity picture with
// its idle breath, weapon picture, damage, health with its heart, name and value labels, the
// hero border) and its back, shown while it flips. Made at full scale.
engine::NodeTemplate CardTemplate();

}  // namespace torchward
