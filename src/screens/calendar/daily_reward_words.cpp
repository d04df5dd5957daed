/*
 * Supplies the calendar's texts in English and Spanish. A caller either takes a whole table for a
 * language number or one word in both languages, and FillIn puts amounts, names and times into the
 * sentences. Prizes are told apart by their type and unit texts, which stay the same in both
 * languages.
 */
#include "screens/calendar/daily_reward_words.h"

#include <vector>

#include "content/content_selection.h"

namespace torchward {
namespace {

// Both tables have to set every member: one left out would be a null pointer, and strings are
// built from these. The initializers must also keep the struct's order of declaration.
constexpr DailyRewardWords kEnglish{
    .title = "Daily rewards",
    .claim = "Claim",
    .close = "Close",
    .day = "Day {0}",
    .canClaim = "You can claim your reward!",
    .comeBack = "Come back in {0} for your next reward",
    .gotAmount = "You got {0} {1}!",
    .gotUnit = "You got {0}!",
    .coins = "Coins",
    .gems = "Gems",
    .toPurse = "To your purse",
    .newWeapon = "New weapon",
    .newEnemy = "New enemy",
    .today = "Today",
    .addedToPurse = "Added to your purse.",
    .weaponUnlocked = "{0} can now be dealt in your runs.",
    .enemyUnlocked = "{0} can now show up in your runs.",
};
constexpr DailyRewardWords kSpanish{
    .title = "Premios diarios",
    .claim = "Reclamar",
    .close = "Cerrar",
    .day = "Día {0}",
    .canClaim = "¡Ya puedes reclamar tu premio!",
    .comeBack = "Vuelve en {0} a por tu próximo premio",
    .gotAmount = "¡Has ganado {0} {1}!",
    .gotUnit = "¡Has ganado {0}!",
    .coins = "Monedas",
    .gems = "Gemas",
    .toPurse = "A tu bolsa",
    .newWeapon = "Arma nueva",
    .newEnemy = "Enemigo nuevo",
    .today = "Hoy",
    .addedToPurse = "Añadido a tu bolsa.",
    .weaponUnlocked = "{0} ya puede salir en tus partidas.",
    .enemyUnlocked = "{0} ya puede aparecer en tus partidas.",
};

}  // namespace

// Compares with the prize data's own text, not with a translated word, so "Coins" gives "Monedas"
// in Spanish.
std::string DailyRewardWords::Unit(const std::string& unit) const {
  if (unit == "Coins") {
    return coins;
  }
  if (unit == "Gems") {
    return gems;
  }
  return unit;
}

std::string DailyRewardWords::PrizeCaption(const Reward& prize) const {
  if (prize.type == "weapon") {
    return newWeapon;
  }
  if (prize.type == "monster") {
    return newEnemy;
  }
  return prize.unit == "Coins" || prize.unit == "Gems" ? toPurse : "";
}

std::string DailyRewardWords::WonCaption(const Reward& prize) const {
  // Matches OnClaimPrize, which hands out nothing below 1, so the panel promises nothing either.
  if (prize.reward < 1) {
    return "";
  }
  if (prize.type == "weapon") {
    return FillIn(weaponUnlocked, {prize.unit});
  }
  if (prize.type == "monster") {
    return FillIn(enemyUnlocked, {prize.unit});
  }
  return prize.unit == "Coins" || prize.unit == "Gems" ? addedToPurse : "";
}

const DailyRewardWords& DailyRewardWordsFor(int language) {
  return SpeaksSpanish(language) ? kSpanish : kEnglish;
}

// The member pointer picks the same field from both tables, so the pair cannot mix two words.
LanguageWord DailyRewardWord(const char* DailyRewardWords::*word) {
  return {kEnglish.*word, kSpanish.*word};
}

std::string FillIn(std::string_view sentence, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> fills(values);
  std::string text;
  for (std::size_t i = 0; i < sentence.size(); ++i) {
    // "{n}" with a single digit n that has a value.
    if (sentence[i] == '{' && i + 2 < sentence.size() && sentence[i + 2] == '}' &&
        sentence[i + 1] >= '0' && sentence[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(sentence[i + 1] - '0');
      // A number without a value leaves its braces in the text as they are.
      if (index < fills.size()) {
        text += fills[index];
        // Two here and one from the loop pass the three characters of "{0}". The inserted value is
        // not scanned, so braces inside it stay untouched.
        i += 2;
        continue;
      }
    }
    text += sentence[i];
  }
  return text;
}

}  // namespace torchward
