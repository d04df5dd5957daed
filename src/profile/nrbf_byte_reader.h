#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace torchward {

// Reads the little-endian fields of a profile file with a bounds check on every read. Each
// failure throws a malformed-file NrbfError that names the field being read and its offset,
// so nothing past the end of the data is ever touched or trusted.
class NrbfByteReader {
 public:
  explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  std::uint8_t ReadByte(std::string_view what);
  std::int32_t ReadInt32(std::string_view what);
  // A little-endian unsigned value of 1 to 8 bytes.
  std::uint64_t ReadFixed(std::size_t size, std::string_view what);
  // A non-negative Int32 count of items that each take at least minBytesEach (>= 1) bytes;
  // refused when the data left cannot hold that many, so a caller may reserve the count.
  std::int32_t ReadCount(std::string_view what, std::size_t minBytesEach);
  // A string: a 7-bit varint byte count (1 to 5 bytes) and that many bytes of UTF-8.
  std::string ReadString(std::string_view what);
  // One character as the format writes it: a single UTF-8 sequence of 1 to 4 bytes.
  void SkipChar(std::string_view what);
  void Skip(std::size_t count, std::string_view what);

  [[noreturn]] void Fail(const std::string& message) const { FailAt(offset_, message); }
  [[noreturn]] static void FailAt(std::size_t offset, const std::string& message);

 private:
  void Require(std::size_t count, std::string_view what) const;
  std::uint32_t ReadVarint(std::string_view what);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace torchward
