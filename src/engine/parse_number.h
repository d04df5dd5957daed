#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace torchward::engine {

// The number the whole text spells (an integer or a float type), or none when the text is
// empty, holds anything else, or is out of the type's range.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace torchward::engine
