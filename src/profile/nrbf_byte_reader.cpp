/*
 * Decodes fields from a byte span by moving one offset forward. The fixed-size reads go through
 * Require, which throws before any byte is touched, while counts and string lengths are also
 * checked against the bytes left before they are used. Errors about a bad count or length point at
 * the start of that field, which is why those methods remember where they began.
 */
#include "profile/nrbf_byte_reader.h"

#include <limits>

#include "profile/nrbf_error.h"

namespace torchward {
namespace {

// Five groups of 7 bits give 35, enough for a 32-bit length.
constexpr int kMaxVarintBytes = 5;

// The number of bytes of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot
// start one.
int Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) {
    return 1;
  }
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  return 0;
}

}  // namespace

void NrbfByteReader::FailAt(std::size_t offset, const std::string& message) {
  throw NrbfError(NrbfErrorKind::kMalformed, message, offset);
}

void NrbfByteReader::Require(std::size_t count, std::string_view what) const {
  // Comparing with what remains avoids adding count to the offset, which could wrap round for a
  // huge count.
  if (count > Remaining()) {
    Fail("truncated: " + std::string(what) + " needs " + std::to_string(count) + " bytes, " +
         std::to_string(Remaining()) + " left");
  }
}

std::uint8_t NrbfByteReader::ReadByte(std::string_view what) {
  Require(1, what);
  return bytes_[offset_++];
}

std::uint64_t NrbfByteReader::ReadFixed(std::size_t size, std::string_view what) {
  Require(size, what);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Widened before the shift, which reaches 56 for eight bytes. The bytes 10 27 (hex) give
    // 0x2710, or 10000.
    value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
  }
  offset_ += size;
  return value;
}

std::int32_t NrbfByteReader::ReadInt32(std::string_view what) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadFixed(4, what)));
}

std::int32_t NrbfByteReader::ReadCount(std::string_view what, std::size_t minBytesEach) {
  const std::size_t start = offset_;
  const std::int32_t count = ReadInt32(what);
  if (count < 0) {
    FailAt(start, std::string(what) + " is negative (" + std::to_string(count) + ")");
  }
  // Dividing avoids an overflowing product, and is why minBytesEach must not be 0. With 10 bytes
  // left and 4 bytes each, a count of 2 passes and 3 is refused.
  if (static_cast<std::size_t>(count) > Remaining() / minBytesEach) {
    FailAt(start, std::string(what) + " " + std::to_string(count) +
                      " runs past the end of the data (" + std::to_string(Remaining()) +
                      " bytes left)");
  }
  return count;
}

std::uint32_t NrbfByteReader::ReadVarint(std::string_view what) {
  const std::size_t start = offset_;
  std::uint64_t value = 0;
  for (int i = 0; i < kMaxVarintBytes; ++i) {
    const std::uint8_t byte = ReadByte(what);
    // The low seven bits come first: AC 02 (hex) gives 44 + (2 << 7) = 300.
    value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) == 0) {
      // Five groups can exceed 32 bits, so the check is made on the 64-bit value before it is
      // narrowed.
      if (value > std::uint64_t{std::numeric_limits<std::int32_t>::max()}) {
        FailAt(start, std::string(what) + " length " + std::to_string(value) +
                          " is larger than the format allows");
      }
      return static_cast<std::uint32_t>(value);
    }
  }
  // Reached when the fifth byte still has its high bit set.
  FailAt(start, std::string(what) + " length is longer than 5 bytes");
}

std::string NrbfByteReader::ReadString(std::string_view what) {
  const std::size_t start = offset_;
  const std::uint32_t length = ReadVarint(what);
  if (length > Remaining()) {
    FailAt(start, std::string(what) + " length " + std::to_string(length) +
                      " runs past the end of the data (" + std::to_string(Remaining()) +
                      " bytes left)");
  }
  const auto* first = reinterpret_cast<const char*>(bytes_.data() + offset_);
  std::string text(first, length);
  if (!IsValidUtf8(text)) {
    FailAt(offset_, std::string(what) + " is not valid UTF-8");
  }
  // The offset moves only once the text has passed, so the UTF-8 error above names the first byte
  // of the text.
  offset_ += length;
  return text;
}

void NrbfByteReader::SkipChar(std::string_view what) {
  // One byte must exist before the lead can be read; the second Require covers the whole sequence
  // it announces.
  Require(1, what);
  const auto length = static_cast<std::size_t>(Utf8SequenceLength(bytes_[offset_]));
  if (length == 0) {
    Fail(std::string(what) + " does not start a UTF-8 character");
  }
  Require(length, what);
  const auto* first = reinterpret_cast<const char*>(bytes_.data() + offset_);
  if (!IsValidUtf8(std::string_view(first, length))) {
    Fail(std::string(what) + " is not valid UTF-8");
  }
  offset_ += length;
}

void NrbfByteReader::Skip(std::size_t count, std::string_view what) {
  Require(count, what);
  offset_ += count;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const int length = Utf8SequenceLength(lead);
    // The length check also keeps the continuation loop inside the text. An empty text never gets
    // here and counts as valid.
    if (length == 0 || text.size() - i < static_cast<std::size_t>(length)) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    if (length >= 3) {
      // The second byte decides overlong forms, surrogates and values past U+10FFFF.
      const auto second = static_cast<std::uint8_t>(text[i + 1]);
      // Examples refused here: E0 80 is overlong, ED A0 starts the surrogate U+D800, and F4 90
      // starts U+110000.
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
          (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

}  // namespace torchward
