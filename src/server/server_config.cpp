/*
 * Turns JSON text into a ServerConfig by overwriting parts of the defaults it is given.
 * LoadServerConfig reads the file and passes its text to ReadServerConfig, which checks the
 * top-level names and then sends each member present to its reader. The readers share small
 * checkers that take a value together with its dotted path, and Fail puts that path at the head of
 * the error. The first error ends the reading, so a caller gets a whole config or an exception.
 */
#include "server/server_config.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "backend/shipped_title.h"

namespace torchward {

namespace {

using nlohmann::json;

// Marked noreturn so that a checker can call it in the middle of a function and rely on the value
// being good on the lines after it.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ServerConfigError(path + " " + what);
}

// Refuses members the reader does not know, so that a misspelt one is not silently ignored.
void OnlyMembers(const json& object, const std::string& path, const std::set<std::string>& known) {
  for (const auto& [name, value] : object.items()) {
    if (!known.contains(name)) {
      // The path is empty at the top level and the dot is left out: a stray "Colour" is reported
      // as "Colour" there, but as "RateLimits.Colour" inside RateLimits.
      std::string named = path;
      named += path.empty() ? "" : ".";
      named += name;
      Fail(named, "is not a config member");
    }
  }
}

// Returns the reference it was given, not a copy, so a range-for over Object(...).items() walks
// the caller's value, which outlives the loop.
const json& Object(const json& value, const std::string& path) {
  if (!value.is_object()) {
    Fail(path, "must be an object");
  }
  return value;
}

// Both bounds are inclusive. `highest` must not be negative, since the unsigned comparison casts
// it and would turn it into a huge limit. A number written as 60.0 is a float to the parser and is
// refused.
std::int64_t Integer(const json& value, const std::string& path, std::int64_t lowest,
                     std::int64_t highest) {
  if (!value.is_number_integer()) {
    Fail(path, "must be an integer");
  }
  // Positive numbers read as unsigned: compare them as such, so a huge one does not wrap.
  const bool fits =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest) &&
                static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lowest
          : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
  if (!fits) {
    Fail(path, "must be from " + std::to_string(lowest) + " to " + std::to_string(highest));
  }
  return value.get<std::int64_t>();
}

// The fallback is returned without a range check. A member given as null counts as present, so it
// fails as a non-integer instead of taking the fallback.
std::int64_t IntegerMember(const json& object, const std::string& path, const char* name,
                           std::int64_t fallback, std::int64_t lowest, std::int64_t highest) {
  const auto found = object.find(name);
  return found == object.end() ? fallback : Integer(*found, path + "." + name, lowest, highest);
}

std::string String(const json& value, const std::string& path) {
  if (!value.is_string()) {
    Fail(path, "must be a string");
  }
  return value.get<std::string>();
}

// The highest value accepted for numbers that are narrowed from 64 bits below, so that those casts
// keep the value.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Keys are free here; only the values are checked. Structured data has to be given as a string
// holding its text, since a nested object is refused.
std::map<std::string, std::string> ReadTitleData(const json& value) {
  std::map<std::string, std::string> data;
  for (const auto& [key, text] : Object(value, "TitleData").items()) {
    data[key] = String(text, "TitleData." + key);
  }
  return data;
}

// PlayFab's currency codes are two capital letters or digits.
bool IsCurrencyCode(const std::string& code) {
  return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

std::map<std::string, BackendCurrencyConfig> ReadCurrencies(const json& value) {
  std::map<std::string, BackendCurrencyConfig> currencies;
  for (const auto& [code, member] : Object(value, "Currencies").items()) {
    const std::string path = "Currencies." + code;
    if (!IsCurrencyCode(code)) {
      Fail(path, "is not a currency code (two capital letters or digits)");
    }
    // The object check has to come first: a null has no members to refuse and none to find, so it
    // would otherwise read as a currency with every value 0.
    OnlyMembers(Object(member, path), path, {"Initial", "RechargeMax", "RechargeSeconds"});
    BackendCurrencyConfig currency;
    currency.Initial =
        static_cast<std::int32_t>(IntegerMember(member, path, "Initial", 0, 0, kInt32Max));
    currency.RechargeMax =
        static_cast<std::int32_t>(IntegerMember(member, path, "RechargeMax", 0, 0, kInt32Max));
    currency.RechargePeriod =
        std::chrono::seconds(IntegerMember(member, path, "RechargeSeconds", 0, 0, kInt32Max));
    // Needs both values, so it runs after they are read: {"RechargeMax": 20} alone leaves the
    // period at 0 and is refused, while a period without a maximum passes.
    if (currency.RechargeMax > 0 && currency.RechargePeriod.count() == 0) {
      Fail(path + ".RechargeSeconds", "must be above 0 for a currency that recharges");
    }
    currencies[code] = currency;
  }
  return currencies;
}

// Looks the member's text up exactly, case included: "Max" is found, "max" is not. The error then
// lists the accepted names in the map's sorted order, such as "Last, Max, Min, Sum".
template <class Enum>
Enum Choice(const json& object, const std::string& path, const char* name, Enum fallback,
            const std::map<std::string, Enum>& choices) {
  const auto found = object.find(name);
  if (found == object.end()) {
    return fallback;
  }
  const std::string text = String(*found, path + "." + name);
  const auto chosen = choices.find(text);
  if (chosen == choices.end()) {
    std::string names;
    for (const auto& [choice, value] : choices) {
      names += (names.empty() ? "" : ", ") + choice;
    }
    Fail(path + "." + name, "must be one of " + names);
  }
  return chosen->second;
}

std::map<std::string, BackendStatisticConfig> ReadStatistics(const json& value) {
  static const std::map<std::string, StatisticAggregation> aggregations = {
      {"Last", StatisticAggregation::kLast},
      {"Min", StatisticAggregation::kMin},
      {"Max", StatisticAggregation::kMax},
      {"Sum", StatisticAggregation::kSum}};
  static const std::map<std::string, StatisticReset> resets = {{"Never", StatisticReset::kNever},
                                                               {"Hour", StatisticReset::kHour},
                                                               {"Day", StatisticReset::kDay},
                                                               {"Week", StatisticReset::kWeek},
                                                               {"Month", StatisticReset::kMonth}};
  std::map<std::string, BackendStatisticConfig> statistics;
  for (const auto& [name, member] : Object(value, "Statistics").items()) {
    const std::string path = "Statistics." + name;
    if (name.empty() || name.size() > 100) {
      Fail(path, "must be named with 1 to 100 characters");
    }
    OnlyMembers(Object(member, path), path, {"Aggregation", "Reset"});
    // A statistic given as an empty object is valid and gets kLast and kNever.
    statistics[name] = {
        Choice(member, path, "Aggregation", StatisticAggregation::kLast, aggregations),
        Choice(member, path, "Reset", StatisticReset::kNever, resets)};
  }
  return statistics;
}

// Changes the caller's limits member by member, with the present value as the fallback: giving
// only TicketRequestsPerMinute leaves AddressRequestsPerMinute as it was.
void ReadRateLimits(const json& value, ServerLimits& limits) {
  OnlyMembers(Object(value, "RateLimits"), "RateLimits",
              {"TicketRequestsPerMinute", "AddressRequestsPerMinute"});
  // The lowest value of 1 keeps to RateLimiter's precondition that perMinute is at least 1.
  limits.TicketRequestsPerMinute =
      static_cast<int>(IntegerMember(value, "RateLimits", "TicketRequestsPerMinute",
                                     limits.TicketRequestsPerMinute, 1, kInt32Max));
  limits.AddressRequestsPerMinute =
      static_cast<int>(IntegerMember(value, "RateLimits", "AddressRequestsPerMinute",
                                     limits.AddressRequestsPerMinute, 1, kInt32Max));
}

// null and [] differ: null gives an empty argv, which replaces a command set in the defaults and
// leaves mails in the outbox, while [] is refused.
std::vector<std::string> ReadMailCommand(const json& value) {
  if (value.is_null()) {
    return {};
  }
  if (!value.is_array() || value.empty()) {
    Fail("MailCommand", "must be a non-empty array of strings (the program and its arguments)");
  }
  std::vector<std::string> argv;
  for (std::size_t i = 0; i < value.size(); ++i) {
    argv.push_back(String(value[i], "MailCommand[" + std::to_string(i) + "]"));
    // The arguments reach the command as C strings, so a text with a NUL inside would be cut short
    // there.
    if (argv.back().empty() || argv.back().find('\0') != std::string::npos) {
      Fail("MailCommand[" + std::to_string(i) + "]", "must be a non-empty text");
    }
  }
  return argv;
}

}  // namespace

// Fills in only Backend; the rest keeps the struct's own initial values, such as an empty
// MailCommand.
ServerConfig DefaultServerConfig(std::string titleId, const std::filesystem::path& dataFolder) {
  ServerConfig config;
  config.Backend = ShippedTitleConfig(std::move(titleId), dataFolder);
  return config;
}

ServerConfig ReadServerConfig(std::string_view text, const std::filesystem::path& baseFolder,
                              ServerConfig config) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    throw ServerConfigError(std::string("is not JSON: ") + error.what());
  }
  // Text such as 5 or [] parses without error, so the kind of the root is checked apart from the
  // syntax.
  if (!root.is_object()) {
    throw ServerConfigError("must hold one JSON object");
  }
  // Runs before any value is read, so an unknown name is reported ahead of a bad value. A new
  // member needs its name in this list as well as a block below.
  OnlyMembers(root, "",
              {"TitleData", "Currencies", "Statistics", "TicketLifetimeSeconds", "RateLimits",
               "Outbox", "MailCommand", "Connections", "PostgresConnections"});
  // `contains` guards each lookup because root is not const: root["TitleData"] on a missing name
  // would insert a null, which the reader would then refuse.
  if (root.contains("TitleData")) {
    config.Backend.TitleData = ReadTitleData(root["TitleData"]);
  }
  if (root.contains("Currencies")) {
    config.Backend.Currencies = ReadCurrencies(root["Currencies"]);
  }
  if (root.contains("Statistics")) {
    config.Backend.Statistics = ReadStatistics(root["Statistics"]);
  }
  if (root.contains("TicketLifetimeSeconds")) {
    // From a minute to thirty days: a ticket that outlives that is a password in all but name.
    config.Backend.TicketLifetime = std::chrono::seconds(Integer(
        root["TicketLifetimeSeconds"], "TicketLifetimeSeconds", 60, std::int64_t{30} * 24 * 3600));
  }
  if (root.contains("RateLimits")) {
    ReadRateLimits(root["RateLimits"], config.Limits);
  }
  if (root.contains("Outbox")) {
    const std::filesystem::path outbox = String(root["Outbox"], "Outbox");
    if (outbox.empty()) {
      Fail("Outbox", "must name a folder");
    }
    // With the config in /etc/game/server.json, "outbox" becomes /etc/game/outbox. A config named
    // without a folder has an empty baseFolder, so the path stays relative to the working
    // directory.
    config.Backend.Outbox = outbox.is_absolute() ? outbox : baseFolder / outbox;
  }
  if (root.contains("Connections")) {
    // Becomes the size of the HTTP server's worker pool.
    config.Limits.Threads = static_cast<int>(Integer(root["Connections"], "Connections", 1, 1024));
  }
  if (root.contains("PostgresConnections")) {
    config.PostgresConnections =
        static_cast<int>(Integer(root["PostgresConnections"], "PostgresConnections", 1, 1024));
  }
  if (root.contains("MailCommand")) {
    config.MailCommand = ReadMailCommand(root["MailCommand"]);
  }
  return config;
}

ServerConfig LoadServerConfig(const std::filesystem::path& file, ServerConfig defaults) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw ServerConfigError(file.string() + ": cannot be read");
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Rethrown only to put the file in front, as in "server.json: Outbox must name a folder"; other
  // exceptions pass through unchanged.
  try {
    return ReadServerConfig(text.str(), file.parent_path(), std::move(defaults));
  } catch (const ServerConfigError& error) {
    throw ServerConfigError(file.string() + ": " + error.what());
  }
}

}  // namespace torchward
