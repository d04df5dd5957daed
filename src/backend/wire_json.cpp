/*
 * Typed access to the members of a parsed JSON object, plus date formatting. The typed getters
 * look a member up through Member, so absent and null take one path, and report a wrong type
 * through Fail, which throws with the full path. The object is held by reference, so the JSON
 * passed in must outlive the WireObject and the pointers Member returns.
 */
#include "backend/wire_json.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace torchward {

WireObject::WireObject(const nlohmann::json& value, std::string path)
    : object_(value), path_(std::move(path)) {
  if (!object_.is_object()) {
    throw WireFieldError(path_.empty() ? "body" : path_, "must be an object");
  }
}

const nlohmann::json* WireObject::Member(const char* name) const {
  const auto found = object_.find(name);
  return found == object_.end() || found->is_null() ? nullptr : &*found;
}

// An empty path is the body itself, so "Amount" stays "Amount" without a leading dot.
std::string WireObject::PathOf(const std::string& name) const {
  return path_.empty() ? name : path_ + "." + name;
}

void WireObject::Fail(const std::string& name, const std::string& what) const {
  throw WireFieldError(PathOf(name), PathOf(name) + " " + what);
}

std::string WireObject::String(const char* name) const {
  const nlohmann::json* member = Member(name);
  if (member == nullptr) {
    return {};
  }
  if (!member->is_string()) {
    Fail(name, "must be a string");
  }
  return member->get<std::string>();
}

std::optional<std::int32_t> WireObject::Int(const char* name) const {
  const nlohmann::json* member = Member(name);
  if (member == nullptr) {
    return std::nullopt;
  }
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // JavaScript callers have one number type: 5.0 is the integer 5.
  const bool integral =
      member->is_number_integer() || member->is_number_unsigned() ||
      (member->is_number_float() && std::trunc(member->get<double>()) == member->get<double>());
  // 5.5 fails here because trunc gives 5, and so would NaN, which is unequal to itself; 1e10 is
  // whole and is left to the range check.
  if (!integral) {
    Fail(name, "must be an integer");
  }
  // Compared as 64-bit unsigned before narrowing, so 3000000000 is refused instead of wrapping to
  // a negative number.
  if (member->is_number_unsigned()) {
    if (member->get<std::uint64_t>() > static_cast<std::uint64_t>(kHighest)) {
      Fail(name, "is out of the 32-bit range");
    }
    return static_cast<std::int32_t>(member->get<std::uint64_t>());
  }
  // Every 32-bit integer is exact in a double, so one check serves negative integers and whole
  // floats. It must precede the casts, since converting an out-of-range double is undefined.
  const double value = member->get<double>();
  if (value < kLowest || value > kHighest) {
    Fail(name, "is out of the 32-bit range");
  }
  return member->is_number_integer() ? static_cast<std::int32_t>(member->get<std::int64_t>())
                                     : static_cast<std::int32_t>(value);
}

bool WireObject::Bool(const char* name, bool fallback) const {
  const nlohmann::json* member = Member(name);
  if (member == nullptr) {
    return fallback;
  }
  if (!member->is_boolean()) {
    Fail(name, "must be true or false");
  }
  return member->get<bool>();
}

// Nullopt means not given, while [] gives an empty vector. A null item inside the array is an
// error, unlike a null member.
std::optional<std::vector<std::string>> WireObject::Strings(const char* name) const {
  const nlohmann::json* member = Member(name);
  if (member == nullptr) {
    return std::nullopt;
  }
  if (!member->is_array()) {
    Fail(name, "must be an array of strings");
  }
  std::vector<std::string> strings;
  for (const nlohmann::json& item : *member) {
    if (!item.is_string()) {
      Fail(name, "must be an array of strings");
    }
    strings.push_back(item.get<std::string>());
  }
  return strings;
}

std::string WireTime(std::chrono::sys_seconds moment) {
  // Floor rounds towards the past, keeping the time of day non-negative before 1970: -1 second
  // becomes 1969-12-31T23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(moment - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.000Z", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

}  // namespace torchward
