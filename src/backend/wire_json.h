#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace torchward {

// A request member of the wrong type: the caller is told InvalidParams with the member named
// in errorDetails.
class WireFieldError : public std::runtime_error {
 public:
  WireFieldError(std::string field, const std::string& message)
      : std::runtime_error(message), field_(std::move(field)) {}
  const std::string& Field() const { return field_; }

 private:
  std::string field_;
};

// Reads the members of one JSON object of a request body. An absent or null member counts as
// not given (the service then refuses what it needs); a member of another type throws
// WireFieldError, named with `path` in front ("Statistics[2].Value").
class WireObject {
 public:
  // Throws WireFieldError naming `path` when `value` is not an object.
  WireObject(const nlohmann::json& value, std::string path);

  std::string String(const char* name) const;  // empty when not given
  std::optional<std::int32_t> Int(const char* name) const;
  bool Bool(const char* name, bool fallback) const;
  std::optional<std::vector<std::string>> Strings(const char* name) const;
  // The member itself, or null when not given.
  const nlohmann::json* Member(const char* name) const;
  std::string PathOf(const std::string& name) const;
  [[noreturn]] void Fail(const std::string& name, const std::string& what) const;

 private:
  const nlohmann::json& object_;
  std::string path_;
};

// ISO-8601 in UTC with milliseconds, as the wire writes every date: 2026-05-01T12:00:00.000Z.
std::string WireTime(std::chrono::sys_seconds moment);

}  // namespace torchward
