#pragma once

#include <string>
#include <string_view>

namespace torchward {

// Lower case by fixed rules that do not depend on the player's locale: ASCII letters and the
// accented Latin letters of U+00C0 to U+00DE (as Spanish names use them). Other text passes
// through unchanged.
std::string ToLowerInvariant(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace torchward
