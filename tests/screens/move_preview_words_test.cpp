// The move preview as the player reads it, in English and Spanish: health before and after,
// the weapon after or "unarmed", the fought enemy, what is gained, what may happen, and the
// lethal warning in red only when the move kills the hero.
#include "screens/run/move_preview_words.h"

#include <gtest/gtest.h>

#include <string>

namespace torchward {
namespace {

// Checks the text MovePreviewText makes from a move's outcome, the state before the move and one
// language's words. Outcome fills the fields common to the cases, and each test then sets the
// extra ones that bring further parts into the text. One test compares whole strings, one searches
// for the warning's markup, and one checks the note words directly.
MoveOutcome Outcome(int healthAfter, std::optional<std::string> weapon, int damage) {
  MoveOutcome outcome;
  outcome.healthAfter = healthAfter;
  outcome.weaponAfter = std::move(weapon);
  outcome.damageAfter = damage;
  return outcome;
}

TEST(MovePreviewText, SaysTheNumbersInTheProfilesLanguage) {
  MoveOutcome fight = Outcome(4, std::nullopt, 0);
  fight.enemyHealthAfter = 0;
  fight.coinsGained = 1;
  MoveOutcome potion = Outcome(10, std::string("Sword"), 3);
  potion.healingGained = 3;
  MoveOutcome weapon = Outcome(7, std::string("Axe"), 6);
  // Adds the "if you take it" ending after the weapon, since the move only offers it.
  weapon.weaponChoice = true;
  MoveOutcome chest = Outcome(7, std::string("Mace"), 2);
  chest.enemyHealthAfter = 1;
  // Notes are keys, not text: this one comes out as ", may drop coins, a potion or a weapon".
  chest.notes = {"chestLoot"};
  // Hero's health now, the subject's name, and its own health now: 7 and 3 here give "Health 7 →
  // 4" and "Goblin 3 → 0". A subject without health gets no line of its own, so "Thing" never
  // appears in the expected texts.
  const PreviewSubject goblin{7, "Goblin", 3};
  const PreviewSubject item{7, "Thing", std::nullopt};
  const PreviewSubject box{7, "Chest", 2};
  const struct {
    const char* name;
    MoveOutcome outcome;
    PreviewSubject now;
    bool spanish;
    std::string text;
  } cases[] = {
      {"an unarmed fight", fight, goblin, false,
       "Health 7 \u2192 4   Weapon: unarmed\nGoblin 3 \u2192 0   +1 coins"},
      {"the same in Spanish", fight, goblin, true,
       "Vida 7 \u2192 4   Arma: sin arma\nGoblin 3 \u2192 0   +1 monedas"},
      {"a potion", potion, item, false, "Health 7 \u2192 10   Weapon: Sword 3\n+3 health"},
      {"a weapon to choose", weapon, item, true, "Vida 7 \u2192 7   Arma: Axe 6 (si la coges)"},
      {"a chest", chest, box, false,
       "Health 7 \u2192 7   Weapon: Mace 2\nChest 2 \u2192 1, may drop coins, a potion or a "
       "weapon"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(MovePreviewText(each.outcome, each.now, MovePreviewWords::For(each.spanish)),
              each.text);
  }
}

TEST(MovePreviewText, WarnsInRedOnlyWhenTheMoveKills) {
  MoveOutcome deadly = Outcome(0, std::nullopt, 0);
  deadly.lethal = true;
  const PreviewSubject spikes{2, "Spikes", std::nullopt};
  for (const bool spanish : {false, true}) {
    const std::string text = MovePreviewText(deadly, spikes, MovePreviewWords::For(spanish));
    const std::string warning =
        std::string("<color=red><b>") + (spanish ? "LETAL" : "LETHAL") + "</b></color>";
    EXPECT_NE(text.find(warning), std::string::npos) << text;
  }
  // One point of health left and the lethal flag unset: the closest a move comes to killing
  // without a warning.
  const std::string safe =
      MovePreviewText(Outcome(1, std::nullopt, 0), spikes, MovePreviewWords::For(false));
  EXPECT_EQ(safe.find("LETHAL"), std::string::npos) << safe;
  EXPECT_EQ(safe.find("<color"), std::string::npos) << safe;
}

TEST(MovePreviewText, EveryNoteHasItsWordsInBothLanguages) {
  for (const char* note : {"chestLoot", "bossLoot", "mayRaiseSpikes", "splits", "healsToFull",
                           "vampires", "lastStandFury"}) {
    for (const bool spanish : {false, true}) {
      const std::string words = MovePreviewWords::For(spanish).Note(note);
      // Comparing with the key catches a Note that merely echoes a key it has no words for.
      EXPECT_NE(words, note) << note << (spanish ? " in Spanish" : "");
      EXPECT_FALSE(words.empty());
    }
    // Catches one language's words standing in for the other's.
    EXPECT_NE(MovePreviewWords::For(false).Note(note), MovePreviewWords::For(true).Note(note))
        << note;
  }
}

}  // namespace
}  // namespace torchward
