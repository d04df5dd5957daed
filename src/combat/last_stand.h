#pragma once

namespace torchward {

class Hero;

// Two heroes make a last stand once per run, when a fight they survive leaves them low:
// "Death Knight" at 3 or less turns every enemy but the chests into vampires, "Angry man" at 2
// or less strikes every one of them down and heals. The encounter flow carries it out on the
// board, and the move preview on its copies.
enum class LastStandKind { None, Vampires, Fury };

// The stand the hero makes now, after a fight it survived; none once it is raged.
LastStandKind LastStandFor(const Hero& hero);
// The stand's part on the hero itself: raged, and healed by the fury.
void ApplyLastStandToHero(Hero& hero, LastStandKind stand);

}  // namespace torchward
