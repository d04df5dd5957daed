/*
 * Steps through UTF-8 text one character at a time. The count and the prefix both advance by
 * Utf8CharacterLength, so they agree on where characters end; its result is at least 1 and stays
 * within the text, so their loops finish.
 */
#include "screens/widgets/utf8_text.h"

namespace torchward {
namespace {

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xe0) == 0xc0 ? 2
                             : (lead & 0xf0) == 0xe0 ? 3
                             : (lead & 0xf8) == 0xf0 ? 4
                                                     : 1;
  // The bytes 0xc3 0xb1 give 2, but 0xc3 as the last byte gives 1. The subtraction cannot wrap,
  // since at < text.size().
  if (length > text.size() - at) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(text[at + i])) {
      return 1;
    }
  }
  return length;
}

std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
    ++count;
  }
  return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t shown = 0; shown < count && at < text.size(); ++shown) {
    at += Utf8CharacterLength(text, at);
  }
  return text.substr(0, at);
}

}  // namespace torchward
