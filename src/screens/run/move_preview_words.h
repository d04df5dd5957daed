#pragma once

#include <optional>
#include <string>

#include "board/move_outcome.h"

namespace torchward {

// The words of the move preview, in English and Spanish.
struct MovePreviewWords {
  const char* health;
  const char* weapon;
  const char* unarmed;
  const char* coins;
  const char* healing;
  const char* lethal;
  const char* ifTaken;
  const char* chestLoot;
  const char* bossLoot;
  const char* mayRaiseSpikes;
  const char* splits;
  const char* healsToFull;
  const char* vampires;
  const char* lastStandFury;

  static const MovePreviewWords& For(bool spanish);
  // The word for a note of the outcome; the key itself for one it does not know.
  std::string Note(const std::string& key) const;
};

// What the preview is about, as it stands now.
struct PreviewSubject {
  int heroHealth = 0;
  // The card the move takes: its name, and an enemy's health.
  std::string targetName;
  std::optional<int> targetHealth;
};

// The preview as the player reads it: the hero's health now and after, the weapon after, the
// fought enemy's health now and after, what is gained, what may happen, and "lethal" in red
// when the move kills the hero.
std::string MovePreviewText(const MoveOutcome& outcome, const PreviewSubject& now,
                            const MovePreviewWords& words);

}  // namespace torchward
