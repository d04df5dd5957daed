/*
 * Turns the profile record into JSON text and back. Writing uses ordered_json, which keeps the
 * order of insertion; reading parses into plain json, where order does not matter. The readers
 * share one pattern: Member finds the value and treats null as absent, the reader checks its type,
 * and Refuse throws with the member's name. As types are checked before any get call, a wrong one
 * ends in UserDataJsonError and not in an exception of nlohmann's own.
 */
#include "profile/user_data_json.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace torchward {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Never returns, so a caller can use the value right after its type check without an else branch.
[[noreturn]] void Refuse(const std::string& what, const std::string& expected) {
  throw UserDataJsonError("profile JSON: " + what + " must be " + expected);
}

// The member's value, or nullptr when it is absent or null.
const json* Member(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) {
    return nullptr;
  }
  // The pointer leads into the parsed document and is valid only while that document lives and
  // stays unchanged.
  return &*found;
}

std::optional<std::string> ReadString(const json& object, const char* name) {
  const json* value = Member(object, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  if (!value->is_string()) {
    Refuse(std::string("\"") + name + "\"", "a string");
  }
  return value->get<std::string>();
}

// Takes the label for the error message apart from the key, so that a nested member can be
// reported with its full path, such as "heroUpgrades"[2].upgradeLevel.
std::optional<std::int32_t> ReadInt32(const json& object, const char* name,
                                      const std::string& what) {
  const json* value = Member(object, name);
  if (value == nullptr) {
    return std::nullopt;
  }
  // nlohmann counts unsigned numbers as integers too: test them first, so a value past
  // Int64 cannot wrap into range.
  bool fits = false;
  // For example, 18446744073709551615 read as Int64 would be -1 and pass the range check. A number
  // with a fraction or exponent, such as 5.0, is of neither integer kind, so it leaves `fits`
  // false and is refused.
  if (value->is_number_unsigned()) {
    fits = value->get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  } else if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    fits = number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
  }
  if (!fits) {
    Refuse(what, "an integer in the Int32 range");
  }
  return static_cast<std::int32_t>(value->get<std::int64_t>());
}

std::int32_t ReadInt32(const json& object, const char* name, std::int32_t fallback) {
  // The string argument selects the overload above, so this one does not call itself.
  return ReadInt32(object, name, std::string("\"") + name + "\"").value_or(fallback);
}

bool ReadBoolean(const json& object, const char* name) {
  const json* value = Member(object, name);
  if (value == nullptr) {
    return false;
  }
  if (!value->is_boolean()) {
    Refuse(std::string("\"") + name + "\"", "true or false");
  }
  return value->get<bool>();
}

const json* ReadArray(const json& object, const char* name) {
  const json* value = Member(object, name);
  if (value != nullptr && !value->is_array()) {
    Refuse(std::string("\"") + name + "\"", "an array");
  }
  return value;
}

std::vector<std::string> ReadNames(const json& object, const char* name) {
  std::vector<std::string> names;
  const json* array = ReadArray(object, name);
  if (array == nullptr) {
    return names;
  }
  for (std::size_t i = 0; i < array->size(); ++i) {
    const json& element = (*array)[i];
    if (element.is_null()) {
      continue;
    }
    if (!element.is_string()) {
      // The index is the position in the stored array, not in `names`: for ["Sword", null, 5] the
      // error names entry 2, although only one name has been kept so far.
      Refuse(std::string("\"") + name + "\"[" + std::to_string(i) + "]", "a string");
    }
    names.push_back(element.get<std::string>());
  }
  return names;
}

std::vector<HeroUpgrades> ReadHeroes(const json& object) {
  std::vector<HeroUpgrades> heroes;
  const json* array = ReadArray(object, "heroUpgrades");
  if (array == nullptr) {
    return heroes;
  }
  for (std::size_t i = 0; i < array->size(); ++i) {
    const json& element = (*array)[i];
    const std::string what = "\"heroUpgrades\"[" + std::to_string(i) + "]";
    if (element.is_null()) {
      continue;
    }
    if (!element.is_object()) {
      Refuse(what, "an object");
    }
    const json* heroName = Member(element, "heroName");
    if (heroName != nullptr && !heroName->is_string()) {
      Refuse(what + ".heroName", "a string");
    }
    // The level is checked before the entry can be dropped for want of a name, so a nameless hero
    // with a malformed level still makes the whole profile fail.
    const std::int32_t level =
        ReadInt32(element, "upgradeLevel", what + ".upgradeLevel").value_or(0);
    if (heroName != nullptr) {
      heroes.push_back({heroName->get<std::string>(), level});
    }
  }
  return heroes;
}

}  // namespace

// Members are written in the order of the assignments below. The arguments to dump ask for no
// indentation and leave non-ASCII characters as UTF-8 instead of escaping them.
std::string UserDataToJson(const UserData& data) {
  // Made an array explicitly: a default json value is null, and a profile without heroes would
  // then be written as null instead of [].
  ordered_json heroes = ordered_json::array();
  for (const HeroUpgrades& hero : data.heroUpgrades) {
    // Both inner lists are pairs that start with a string, which makes nlohmann build an object
    // from them and not an array of arrays.
    heroes.push_back({{"heroName", hero.heroName}, {"upgradeLevel", hero.upgradeLevel}});
  }
  ordered_json out = ordered_json::object();
  out["username"] = data.username.value_or("");
  out["password"] = "";  // the password lives only in the credential store
  out["email"] = data.email.value_or("");
  out["language"] = data.language;
  out["registeredPlayfabName"] = data.registeredPlayfabName;
  out["currentHero"] = data.currentHero;
  out["tutorialDone"] = data.tutorialDone;
  out["coins"] = data.coins;
  out["gems"] = data.gems;
  out["coinsLastRound"] = data.coinsLastRound;
  out["heroUpgrades"] = std::move(heroes);
  out["weaponsBought"] = data.weaponsBought;
  out["enemiesBought"] = data.enemiesBought;
  // Replace rather than throw on bytes that are not UTF-8: a record may hold anything.
  return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

UserData UserDataFromJson(std::string_view text) {
  json root;
  try {
    // Only the parse is guarded here; the refusals further down are already of the right type and
    // pass straight to the caller.
    root = json::parse(text);
  } catch (const json::exception& error) {  // a parse error, or a number past a double
    throw UserDataJsonError(std::string("profile JSON: the text is not valid JSON: ") +
                            error.what());
  }
  if (!root.is_object()) {
    Refuse("the profile", "a JSON object");
  }
  // Filled as a local, so the first member that is refused discards everything read before it and
  // no half-read profile gets out.
  UserData data;
  data.username = ReadString(root, "username");
  data.password = ReadString(root, "password");
  data.email = ReadString(root, "email");
  data.language = ReadInt32(root, "language", -1);
  data.registeredPlayfabName = ReadBoolean(root, "registeredPlayfabName");
  data.currentHero = ReadString(root, "currentHero").value_or("");
  data.tutorialDone = ReadBoolean(root, "tutorialDone");
  data.coins = ReadInt32(root, "coins", 0);
  data.gems = ReadInt32(root, "gems", 0);
  data.coinsLastRound = ReadInt32(root, "coinsLastRound", 0);
  data.heroUpgrades = ReadHeroes(root);
  data.weaponsBought = ReadNames(root, "weaponsBought");
  data.enemiesBought = ReadNames(root, "enemiesBought");
  return data;
}

}  // namespace torchward
