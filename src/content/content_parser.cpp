/*
 * Turns the JSON text of a content file into typed records, or throws a ContentError with no
 * partial list. ParseGameData checks the outer object, then converts each entry of "gameData"
 * through the from_json overload for its type. Those overloads read members through a
 * RecordReader, which checks presence and type and fails with the member's name; ParseGameData
 * catches that and puts the file and record in front. Records are not compared with each other, so
 * two of the same name both load.
 */
#include "content/content_parser.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "content/game_data.h"

namespace torchward {

namespace {

using Json = nlohmann::json;

// A short picture of an offending value for an error message. Arrays and objects are only
// named: printing them walks them recursively, and a hostile file may nest them deeply.
std::string Describe(const Json& value) {
  if (value.is_array()) {
    return "an array";
  }
  if (value.is_object()) {
    return "an object";
  }
  // The limit counts bytes of the dumped text, quotes included: a string of 60 plain letters shows
  // its opening quote, 39 letters and then "...".
  constexpr std::size_t kMaxShown = 40;
  std::string text = value.dump();
  if (text.size() > kMaxShown) {
    text.resize(kMaxShown);
    text += "...";
  }
  return text;
}

// Must not return: ToInt32 ends in a call to it without a value, and Required dereferences its
// pointer after one.
[[noreturn]] void Fail(std::string_view member, std::string_view problem) {
  std::string message = "member \"";
  message += member;
  message += "\": ";
  message += problem;
  throw ContentError(message);
}

// `where` is empty for a plain member, or "entry N: " inside an array.
std::int32_t ToInt32(const Json& value, std::string_view member, const std::string& where) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // The parser stores a non-negative integer as unsigned, and is_number_integer is true for those
  // too, so this test has to come first. Read as signed, 18446744073709551615 would become -1 and
  // pass the range check; here it fails, as does 2147483648.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kHigh)) {
      Fail(member, where + "integer " + std::to_string(number) + " is outside the 32-bit range");
    }
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < kLow || number > kHigh) {
      Fail(member, where + "integer " + std::to_string(number) + " is outside the 32-bit range");
    }
    return static_cast<std::int32_t>(number);
  }
  // Reached by strings, booleans and null, and also by numbers written with a fraction: 3.0 is
  // refused, not converted.
  Fail(member, where + "expected an integer, found " + Describe(value));
}

std::string EntryLabel(std::size_t index) {
  return "entry " + std::to_string(index) + ": ";
}

// Reads the members of one record object, failing with the member's name.
class RecordReader {
 public:
  // Keeps a reference, so a reader must not outlive the JSON value; the from_json functions use
  // theirs only within the call.
  explicit RecordReader(const Json& record) : record_(record) {
    if (!record.is_object()) {
      throw ContentError("expected an object, found " + Describe(record));
    }
  }

  // The key: a string that is not empty.
  std::string Name() const {
    std::string name = String("name");
    if (name.empty()) {
      Fail("name", "must not be empty");
    }
    return name;
  }

  std::int32_t Int(const char* member) const { return ToInt32(Required(member), member, ""); }

  // The fallback covers an absent member only. One that is present but null, or of another type,
  // still fails in ToInt32.
  std::int32_t OptionalInt(const char* member, std::int32_t fallback) const {
    const Json* value = Find(member);
    return value == nullptr ? fallback : ToInt32(*value, member, "");
  }

  bool Bool(const char* member) const {
    const Json& value = Required(member);
    if (!value.is_boolean()) {
      Fail(member, "expected true or false, found " + Describe(value));
    }
    return value.get<bool>();
  }

  std::string String(const char* member) const { return ToString(Required(member), member); }

  std::string OptionalString(const char* member) const {
    const Json* value = Find(member);
    return value == nullptr ? std::string() : ToString(*value, member);
  }

  // An array of integers with at least one entry.
  std::vector<std::int32_t> NonEmptyIntArray(const char* member) const {
    const Json& value = RequiredArray(member);
    if (value.empty()) {
      Fail(member, "expected at least one entry");
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      numbers.push_back(ToInt32(value[i], member, EntryLabel(i)));
    }
    return numbers;
  }

  // Deviance limits: exactly [low, high] with low not above high.
  std::vector<std::int32_t> Deviance(const char* member) const {
    const Json& value = RequiredArray(member);
    if (value.size() != 2) {
      Fail(member, "expected exactly 2 integers [low, high], found " +
                       std::to_string(value.size()) + " entries");
    }
    const std::int32_t low = ToInt32(value[0], member, EntryLabel(0));
    const std::int32_t high = ToInt32(value[1], member, EntryLabel(1));
    // Equal limits pass, so [0, 0] is accepted, while [3, -3] fails.
    if (low > high) {
      Fail(member,
           "low limit " + std::to_string(low) + " is above high limit " + std::to_string(high));
    }
    return {low, high};
  }

  // An absent member and an empty array both give an empty list; a single entry that is not a
  // string fails the whole record.
  std::vector<std::string> OptionalStringArray(const char* member) const {
    const Json* value = Find(member);
    if (value == nullptr) {
      return {};
    }
    if (!value->is_array()) {
      Fail(member, "expected an array of strings, found " + Describe(*value));
    }
    std::vector<std::string> texts;
    texts.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
      const Json& entry = (*value)[i];
      if (!entry.is_string()) {
        Fail(member, EntryLabel(i) + "expected a string, found " + Describe(entry));
      }
      texts.push_back(entry.get<std::string>());
    }
    return texts;
  }

 private:
  // Points into the record and is null only when the key is absent; a JSON null gives a pointer to
  // that null value.
  const Json* Find(const char* member) const {
    const auto it = record_.find(member);
    return it == record_.end() ? nullptr : &*it;
  }

  const Json& Required(const char* member) const {
    const Json* value = Find(member);
    if (value == nullptr) {
      Fail(member, "missing");
    }
    return *value;
  }

  const Json& RequiredArray(const char* member) const {
    const Json& value = Required(member);
    if (!value.is_array()) {
      Fail(member, "expected an array of integers, found " + Describe(value));
    }
    return value;
  }

  static std::string ToString(const Json& value, const char* member) {
    if (!value.is_string()) {
      Fail(member, "expected a string, found " + Describe(value));
    }
    return value.get<std::string>();
  }

  const Json& record_;
};

// "record 3" or, when the record carries a readable name, "record 3 ("Goblin")".
std::string RecordLabel(const Json& record, std::size_t index) {
  // The index counts from 0, so "record 3" is the fourth. Describe supplies the quotes around the
  // name and cuts a long one. The record may itself be the faulty value, hence the checks before
  // its name is read.
  std::string label = "record " + std::to_string(index);
  if (record.is_object()) {
    const auto name = record.find("name");
    if (name != record.end() && name->is_string()) {
      label += " (" + Describe(*name) + ")";
    }
  }
  return label;
}

}  // namespace

// Members are read in this order and the first fault throws, so a hero lacking both health and
// precedence is reported for health.
void from_json(const nlohmann::json& record, HeroData& hero) {
  const RecordReader reader(record);
  hero.health = reader.Int("health");
  hero.name = reader.Name();
  hero.sprite = reader.OptionalString("sprite");
  hero.weapon = reader.String("weapon");
  hero.effect = reader.OptionalString("effect");
  hero.description = reader.OptionalString("description");
  hero.isgems = reader.Bool("isgems");
  hero.upgradeCosts = reader.NonEmptyIntArray("upgradeCosts");
  hero.weaponFilter = reader.OptionalStringArray("weaponFilter");
  hero.itemFilter = reader.OptionalStringArray("itemFilter");
  hero.nextUpgradeCost = reader.OptionalInt("nextUpgradeCost", 0);
  hero.habilityDescription = reader.OptionalString("habilityDescription");
  hero.precedence = reader.Int("precedence");
}

void from_json(const nlohmann::json& record, EnemyData& enemy) {
  const RecordReader reader(record);
  enemy.health = reader.Int("health");
  enemy.healthDeviance = reader.Deviance("healthDeviance");
  enemy.name = reader.Name();
  enemy.typeEnemy = reader.String("typeEnemy");
  enemy.tier = reader.Int("tier");
  enemy.sprite = reader.OptionalString("sprite");
  enemy.description = reader.OptionalString("description");
  enemy.price = reader.Int("price");
}

void from_json(const nlohmann::json& record, WeaponData& weapon) {
  const RecordReader reader(record);
  weapon.name = reader.Name();
  weapon.value = reader.Int("value");
  weapon.valueDeviance = reader.Deviance("valueDeviance");
  weapon.effect = reader.OptionalString("effect");
  weapon.rarity = reader.Int("rarity");
  weapon.sprite = reader.OptionalString("sprite");
  // Required: the hit sound is picked by prefix, and an empty prefix would match every clip.
  weapon.soundPrefix = reader.String("soundPrefix");
  weapon.description = reader.OptionalString("description");
  weapon.price = reader.Int("price");
}

void from_json(const nlohmann::json& record, ItemData& item) {
  const RecordReader reader(record);
  item.name = reader.Name();
  item.value = reader.Int("value");
  // Required: the effect is all an item does.
  item.effect = reader.String("effect");
  item.rarity = reader.OptionalInt("rarity", 0);
  item.sprite = reader.OptionalString("sprite");
}

template <class T>
std::vector<T> ParseGameData(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  Json document;
  try {
    // Malformed text is rethrown as ContentError, the type that BaseRepository catches to log the
    // fault and return an empty list.
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw ContentError(file + ": invalid JSON: " + error.what());
  }
  if (!document.is_object()) {
    throw ContentError(file + ": expected an object with a \"gameData\" array, found " +
                       Describe(document));
  }
  const auto records = document.find("gameData");
  if (records == document.end()) {
    throw ContentError(file + ": member \"gameData\": missing");
  }
  if (!records->is_array()) {
    throw ContentError(file + ": member \"gameData\": expected an array, found " +
                       Describe(*records));
  }

  GameData<T> data;
  data.gameData.reserve(records->size());
  for (std::size_t i = 0; i < records->size(); ++i) {
    const Json& record = (*records)[i];
    try {
      // Calls the from_json overload for T. The first failure leaves the function and drops the
      // records read so far; an empty array never gets here and gives an empty list without an
      // error.
      data.gameData.push_back(record.get<T>());
    } catch (const ContentError& error) {
      // The error already names the member. A fourth enemy whose tier is the text "two" ends as:
      // enemies: record 3 ("Goblin"): member "tier": expected an integer, found "two".
      throw ContentError(file + ": " + RecordLabel(record, i) + ": " + error.what());
    } catch (const Json::exception& error) {
      throw ContentError(file + ": " + RecordLabel(record, i) + ": " + error.what());
    }
  }
  // The list is a member of a local object, which a plain return would copy; the move hands it
  // over instead.
  return std::move(data.gameData);
}

// The template's body is visible only in this source file, so a further record type needs an
// instantiation here and an extern declaration in the header, or its callers do not link.
template std::vector<HeroData> ParseGameData<HeroData>(std::string_view, std::string_view);
template std::vector<EnemyData> ParseGameData<EnemyData>(std::string_view, std::string_view);
template std::vector<WeaponData> ParseGameData<WeaponData>(std::string_view, std::string_view);
template std::vector<ItemData> ParseGameData<ItemData>(std::string_view, std::string_view);

}  // namespace torchward
