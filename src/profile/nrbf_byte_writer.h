#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/nrbf_enums.h"

namespace torchward {

// Appends the little-endian fields of an MS-NRBF file to a byte buffer.
class NrbfByteWriter {
 public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }
  void WriteInt32(std::int32_t value);
  // A 7-bit varint byte count, then the UTF-8 bytes. Throws std::length_error for a string
  // longer than the format can hold.
  void WriteString(std::string_view text);

  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace torchward
