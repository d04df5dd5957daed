#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "content/language_word.h"

namespace torchward {

// The daily reward calendar's words in one of the game's languages. Sentences hold "{0}" and
// "{1}" where FillIn puts their values.
struct DailyRewardWords {
  const char* title;
  const char* claim;
  const char* close;
  const char* day;        // "Day {0}"
  const char* canClaim;   // the claim is open
  const char* comeBack;   // "{0}" is the countdown
  const char* gotAmount;  // "{0}" the amount, "{1}" the unit
  const char* gotUnit;    // a prize without an amount: "{0}" the unit
  const char* coins;
  const char* gems;

  // How a unit reads: the wallet's two by their word, any other (an enemy's or a weapon's
  // name) as it is.
  std::string Unit(const std::string& unit) const;
};

// English, or Spanish for the Spanish content language.
const DailyRewardWords& DailyRewardWordsFor(int language);

// One of the words in both languages, for a label that follows the player's language.
LanguageWord DailyRewardWord(const char* DailyRewardWords::*word);

// The sentence with "{0}", "{1}", ... replaced by the values in order.
std::string FillIn(std::string_view sentence, std::initializer_list<std::string_view> values);

}  // namespace torchward
