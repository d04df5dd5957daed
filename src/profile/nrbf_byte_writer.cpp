/*
 * Encodes integers and strings in the layout that NrbfByteReader decodes, lowest byte or 7-bit
 * group first.
 */
#include "profile/nrbf_byte_writer.h"

#include <limits>
#include <stdexcept>

namespace torchward {

void NrbfByteWriter::WriteInt32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    WriteByte(static_cast<std::uint8_t>(bits >> shift));
  }
}

void NrbfByteWriter::WriteString(std::string_view text) {
  // The same upper limit the reader puts on a length.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a string too long for the profile file");
  }
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    // The high bit says more groups follow: 300 is written as AC 02 (hex).
    WriteByte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  WriteByte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace torchward
