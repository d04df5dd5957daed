#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/enemy_data.h"
#include "content/hero_data.h"
#include "content/item_data.h"
#include "content/weapon_data.h"

namespace torchward {

// A content file that cannot be turned into records. The message names the file, the record
// (its index, and its name when it has one) and the member, for example
//   enemies: record 3 ("Goblin"): member "tier": expected an integer
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading of one record object each. They throw ContentError naming the member only; the
// file and record are added by ParseGameData.
//
// What a record object must hold:
// - Required: `name` and every member a rule reads (numbers, deviance pairs, prices, price
//   tables, and the strings combat or the deal depend on: a hero's `weapon`, an enemy's
//   `typeEnemy`, a weapon's `soundPrefix`, an item's `effect`). A missing one is an error.
// - Optional, with defaults: texts (`description`, `habilityDescription`) and `sprite` are
//   empty; `effect` of heroes and weapons is empty (no special rule: the plain path);
//   `weaponFilter` and `itemFilter` are empty (no filter); `nextUpgradeCost` is 0 (it is not
//   content); an item's `rarity` is 0 (no rule reads it).
// - int32 members are JSON integers within the 32-bit range; `healthDeviance` and
//   `valueDeviance` hold exactly two integers, the first not above the second;
//   `upgradeCosts` holds at least one integer.
// - Members that are not fields of the record are ignored, so a file written for a newer
//   build still loads here. The shipped-content test refuses them in our own files, which
//   catches a misspelt optional member that would otherwise fall back to its default.
void from_json(const nlohmann::json& record, HeroData& hero);
void from_json(const nlohmann::json& record, EnemyData& enemy);
void from_json(const nlohmann::json& record, WeaponData& weapon);
void from_json(const nlohmann::json& record, ItemData& item);

// The records of a content file's text, in file order. fileName only labels the errors
// (the resource name, e.g. "enemies"). The text must be one JSON object with a "gameData"
// array of record objects; other top-level members are ignored. Throws ContentError for
// text that is not JSON, for a wrong shape and for any record that cannot be read. T is one
// of HeroData, EnemyData, WeaponData and ItemData.
template <class T>
std::vector<T> ParseGameData(std::string_view text, std::string_view fileName);

extern template std::vector<HeroData> ParseGameData<HeroData>(std::string_view, std::string_view);
extern template std::vector<EnemyData> ParseGameData<EnemyData>(std::string_view, std::string_view);
extern template std::vector<WeaponData> ParseGameData<WeaponData>(std::string_view,
                                                                  std::string_view);
extern template std::vector<ItemData> ParseGameData<ItemData>(std::string_view, std::string_view);

}  // namespace torchward
