/*
 * Feeds small hand-written byte sequences to the byte reader and checks both what it decodes and
 * where it stops. Accepted input is compared by value; refused input must raise NrbfError, and for
 * strings also the right message and offset. A separate test covers the UTF-8 check on its own.
 */
#include "profile/nrbf_byte_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/nrbf_error.h"

namespace torchward {
namespace {

std::vector<std::uint8_t> WithText(std::vector<std::uint8_t> prefix, std::size_t length) {
  prefix.resize(prefix.size() + length, 'x');
  return prefix;
}

TEST(NrbfByteReader, StringLengthsAreSevenBitVarints) {
  struct Case {
    std::vector<std::uint8_t> prefix;
    std::size_t length;
  };
  // Each byte carries seven bits, lowest group first, and its high bit says that another follows.
  // 0xC8 0x01 is 72 + 1 * 128 = 200; 0xA0 0x9C 0x01 is 32 + 28 * 128 + 16384 = 20000.
  for (const Case& c : {Case{{0x00}, 0}, Case{{0x79}, 121}, Case{{0xC8, 0x01}, 200},
                        Case{{0xA0, 0x9C, 0x01}, 20000}}) {
    const std::vector<std::uint8_t> bytes = WithText(c.prefix, c.length);
    NrbfByteReader reader(bytes);
    EXPECT_EQ(reader.ReadString("name"), std::string(c.length, 'x'));
    EXPECT_EQ(reader.Remaining(), 0U);
  }
}

TEST(NrbfByteReader, FixedFieldsAreLittleEndian) {
  const std::vector<std::uint8_t> bytes = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12};
  NrbfByteReader reader(bytes);
  EXPECT_EQ(reader.ReadInt32("id"), -2);
  EXPECT_EQ(reader.ReadFixed(2, "short"), 0x1234U);
}

struct Failure {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;
  std::size_t offset;
};

TEST(NrbfByteReader, RefusesLengthsAndReadsPastTheEnd) {
  // The offset depends on the fault: a bad length is reported at its first byte, a cut one where
  // the next byte should be, and bad text where the text begins, after the length.
  const std::vector<Failure> failures = {
      {"six length bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, "longer than 5 bytes", 0},
      {"a cut length", {0x80, 0x80}, "truncated: name needs 1 bytes, 0 left", 2},
      {"the largest length, with no text",
       {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
       "name length 2147483647 runs past the end of the data (0 bytes left)",
       0},
      {"a length past the text",
       {0x05, 'a', 'b'},
       "runs past the end of the data (2 bytes left)",
       0},
      {"an overlong form", {0x02, 0xC0, 0x80}, "name is not valid UTF-8", 1},
  };
  for (const Failure& failure : failures) {
    NrbfByteReader reader(failure.bytes);
    try {
      reader.ReadString("name");
      ADD_FAILURE() << failure.name << " was accepted";
    } catch (const NrbfError& error) {
      EXPECT_NE(std::string(error.what()).find(failure.message), std::string::npos)
          << failure.name << ": " << error.what();
      EXPECT_EQ(error.Offset(), failure.offset) << failure.name;
    }
  }
}

TEST(NrbfByteReader, CountsAreCheckedAgainstTheBytesLeft) {
  const std::vector<std::uint8_t> bytes = {3, 0, 0, 0, 1, 2, 3, 4, 5, 6};
  // The second argument is the least size of one element. After the four count bytes six are left,
  // so three elements of 2 bytes just fit and three of 3 bytes do not.
  EXPECT_EQ(NrbfByteReader(bytes).ReadCount("count", 2), 3);
  EXPECT_THROW(NrbfByteReader(bytes).ReadCount("count", 3), NrbfError);
  const std::vector<std::uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_THROW(NrbfByteReader(negative).ReadCount("count", 1), NrbfError);
}

TEST(NrbfByteReader, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Espa\xC3\xB1ol \xE2\x82\xAC \xF0\x9F\x97\xA1"));
  EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));  // U+10FFFF
  // In order: a stray continuation byte, a lone lead byte, two overlong forms, a surrogate, two
  // values above U+10FFFF, a cut sequence, and a lead byte followed by a plain character.
  for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE2\x82", "\xC3\x28"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
}

}  // namespace
}  // namespace torchward
