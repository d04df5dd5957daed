#pragma once

namespace torchward {

class Card;

// What the turn controller hands a chosen card to when the hero does not simply walk in: the
// encounter flow (fights, items, the weapon choice) sits in the layer above the board and
// implements this.
class EncounterHandler {
 public:
  virtual ~EncounterHandler() = default;

  virtual void FightEnemy(Card& cardTouched) = 0;
  virtual void ConsumeItem(Card& cardTouched) = 0;
  // Opens the weapon choice for the turn controller's LastCardTouched.
  virtual void SetImagesAndDamageWeaponsPanel() = 0;
  // Takes the weapon of LastCardTouched and walks in.
  virtual void GrabWeapon() = 0;
};

}  // namespace torchward
