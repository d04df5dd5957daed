/*
 * Lowers UTF-8 text in one pass over its bytes, never changing its length, and compares two texts
 * by lowering both.
 */
#include "content/text_case.h"

namespace torchward {

std::string ToLowerInvariant(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 'A' && byte <= 'Z') {
      lower.push_back(static_cast<char>(byte - 'A' + 'a'));
      continue;
    }
    // U+00C0..U+00DE is 0xC3 0x80..0x9E in UTF-8; lower case adds 0x20 (U+00D7 is the sign x).
    if (byte == 0xC3 && i + 1 < text.size()) {
      // For example, 0xC3 0x89 becomes 0xC3 0xA9, while 0xC3 0x97 stays as it is.
      const auto next = static_cast<unsigned char>(text[i + 1]);
      lower.push_back(text[i]);
      lower.push_back(next >= 0x80 && next <= 0x9E && next != 0x97 ? static_cast<char>(next + 0x20)
                                                                   : text[i + 1]);
      // The second byte is already written, so the loop must not visit it again.
      ++i;
      continue;
    }
    lower.push_back(text[i]);
  }
  return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return ToLowerInvariant(a) == ToLowerInvariant(b);
}

}  // namespace torchward
