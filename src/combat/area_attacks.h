#pragma once

namespace torchward {

class Card;
class Pawn;

// The attacks that reach every enemy next to a pawn's card: a weapon's area effects and a hero
// ability use them. Neighbours are taken in the order right, left, below, above. Only enemies
// are hit, never the centre; a chest is passed over without a slash, and "Sibastian" shrugs the
// blow off but still shows the slash. Every enemy hit is marked damaged, so its reaction
// follows at the next check of the board. A pawn without a card is nowhere and hits nothing.

// value damage to each enemy around the centre, with a plain slash on each.
void AreaDamage(const Pawn& centre, int value);
// The same with fire slashes, passing over the card at damagedCard's position (none: no card
// is spared).
void AreaFireDamage(const Pawn& centre, int value, const Card* damagedCard);

// A slash effect over the card, at its world position.
void PlaySlashAtCard(const Card& card, bool fire);

}  // namespace torchward
