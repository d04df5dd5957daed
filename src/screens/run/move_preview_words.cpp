/*
 * Turns the predicted outcome of a move into the short text shown to the player. MovePreviewText
 * builds it from top to bottom: a line with the hero's health and weapon, a second for gains and
 * notes if there are some, and a last one when the move is lethal. The wording comes from one of
 * two constant tables picked by For, and Note looks up the outcome's note keys in that same table.
 * Nothing is remembered between calls.
 */
#include "screens/run/move_preview_words.h"

#include <map>

namespace torchward {
namespace {

// The strings fill the struct by position, and since every field is a const char*, two swapped
// entries would still compile. A new field needs its word at the same place in both tables.
constexpr MovePreviewWords kEnglish{"Health",
                                    "Weapon",
                                    "unarmed",
                                    "coins",
                                    "health",
                                    "LETHAL",
                                    "if taken",
                                    "may drop coins, a potion or a weapon",
                                    "may drop a weapon or a chest",
                                    "may raise spikes",
                                    "splits onto another card",
                                    "heals back to full",
                                    "enemies turn to vampires",
                                    "last stand: every enemy falls"};

constexpr MovePreviewWords kSpanish{"Vida",
                                    "Arma",
                                    "sin arma",
                                    "monedas",
                                    "vida",
                                    "LETAL",
                                    "si la coges",
                                    "puede soltar monedas, una poción o un arma",
                                    "puede soltar un arma o un cofre",
                                    "puede alzar pinchos",
                                    "se divide en otra carta",
                                    "vuelve a tener toda su vida",
                                    "los enemigos se vuelven vampiros",
                                    "última resistencia: caen todos los enemigos"};

constexpr const char* kTo = " \u2192 ";

}  // namespace

const MovePreviewWords& MovePreviewWords::For(bool spanish) {
  return spanish ? kSpanish : kEnglish;
}

// The map is built on each call because its values are the fields of this particular table. An
// unknown key is shown as it is rather than dropped.
std::string MovePreviewWords::Note(const std::string& key) const {
  const std::map<std::string, const char*> notes = {
      {"chestLoot", chestLoot},           {"bossLoot", bossLoot},
      {"mayRaiseSpikes", mayRaiseSpikes}, {"splits", splits},
      {"healsToFull", healsToFull},       {"vampires", vampires},
      {"lastStandFury", lastStandFury}};
  const auto found = notes.find(key);
  return found != notes.end() ? found->second : key;
}

// With health going from 10 to 7 and a weapon "Axe" of damage 4 afterwards, the first line reads
// "Health 10 → 7   Weapon: Axe 4".
std::string MovePreviewText(const MoveOutcome& outcome, const PreviewSubject& now,
                            const MovePreviewWords& words) {
  std::string text = std::string(words.health) + " " + std::to_string(now.heroHealth) + kTo +
                     std::to_string(outcome.healthAfter);
  text += "   " + std::string(words.weapon) + ": " +
          (outcome.weaponAfter ? *outcome.weaponAfter + " " + std::to_string(outcome.damageAfter)
                               : std::string(words.unarmed));
  if (outcome.weaponChoice) {
    text += " (" + std::string(words.ifTaken) + ")";
  }
  std::string gains;
  // Both numbers are needed for a before and after, so with either one missing the enemy is left
  // out.
  if (outcome.enemyHealthAfter && now.targetHealth) {
    gains += now.targetName + " " + std::to_string(*now.targetHealth) + kTo +
             std::to_string(*outcome.enemyHealthAfter);
  }
  if (outcome.coinsGained != 0) {
    gains += gains.empty() ? "" : "   ";
    gains += "+" + std::to_string(outcome.coinsGained) + " " + words.coins;
  }
  if (outcome.healingGained != 0) {
    gains += (gains.empty() ? "" : "   ") + std::string("+") +
             std::to_string(outcome.healingGained) + " " + words.healing;
  }
  // A comma also parts the first note from the gains before it, as in "+3 coins, may raise
  // spikes".
  for (const std::string& note : outcome.notes) {
    gains += (gains.empty() ? "" : ", ") + words.Note(note);
  }
  if (!gains.empty()) {
    text += "\n" + gains;
  }
  if (outcome.lethal) {
    text += "\n<color=red><b>" + std::string(words.lethal) + "</b></color>";
  }
  return text;
}

}  // namespace torchward
