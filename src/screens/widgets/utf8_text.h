#pragma once

#include <cstddef>
#include <string_view>

namespace torchward {

// Character counting for the typed texts of the screens: Spanish sentences carry accents, so a
// character is a whole UTF-8 code point, never a byte. A byte that does not start a valid
// sequence counts as one character of its own, so bad text is shown, not dropped.

// How many bytes the character starting at `at` takes. Requires at < text.size().
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);
std::size_t Utf8CharacterCount(std::string_view text);
// The first `count` characters of the text (all of it when it holds fewer).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace torchward
