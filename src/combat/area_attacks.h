#pragma once

#include <array>

#include "board/board_position.h"

namespace torchward {

class Card;
class Enemy;
class Pawn;

// The attacks that reach every enemy next to a pawn's card: a weapon's area effects and a hero
// ability use them. Neighbours are taken in the order right, left, below, above. Only enemies
// are hit, never the centre; a chest is passed over without a slash, and "Sibastian" shrugs the
// blow off but still shows the slash. Every enemy hit is marked damaged, so its reaction
// follows at the next check of the board. A pawn without a card is nowhere and hits nothing.

// The places around a board position, in the order the attacks visit them.
std::array<BoardPosition, 4> AreaPlaces(BoardPosition at);
// Whether an area attack strikes the enemy at all (a chest it passes over), and whether the
// strike hurts it.
bool AreaStrikes(const Enemy& enemy);
bool AreaHurts(const Enemy& enemy);

// value damage to each enemy around the centre, with a plain slash on each.
void AreaDamage(const Pawn& centre, int value);
// The same with fire slashes, passing over the card at damagedCard's position (none: no card
// is spared).
void AreaFireDamage(const Pawn& centre, int value, const Card* damagedCard);

// A slash effect over the card, at its world position.
void PlaySlashAtCard(const Card& card, bool fire);

}  // namespace torchward
