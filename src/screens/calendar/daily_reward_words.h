#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "content/language_word.h"
#include "screens/calendar/reward.h"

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
  // The day cards' captions: what the prize gives, and the day that can be claimed now.
  const char* toPurse;
  const char* newWeapon;
  const char* newEnemy;
  const char* today;
  // Under the prize panel's line: "{0}" the unlocked weapon or enemy.
  const char* addedToPurse;
  const char* weaponUnlocked;
  const char* enemyUnlocked;

  // How a unit reads: the wallet's two by their word, any other (an enemy's or a weapon's
  // name) as it is.
  std::string Unit(const std::string& unit) const;
  // What a day card says the prize gives: coins or gems for the purse, or the kind unlocked.
  std::string PrizeCaption(const Reward& prize) const;
  // What the prize panel adds once the prize is won; empty when a prize pays nothing.
  std::string WonCaption(const Reward& prize) const;
};

// English, or Spanish for the Spanish content language.
const DailyRewardWords& DailyRewardWordsFor(int language);

// One of the words in both languages, for a label that follows the player's language.
LanguageWord DailyRewardWord(const char* DailyRewardWords::*word);

// The sentence with "{0}", "{1}", ... replaced by the values in order.
std::string FillIn(std::string_view sentence, std::initializer_list<std::string_view> values);

}  // namespace torchward
