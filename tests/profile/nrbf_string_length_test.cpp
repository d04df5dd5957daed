// The length before every string of the profile file is a 7-bit varint of its UTF-8 byte
// count: one byte up to 127, a second from 128, a third from 16384. A boundary written one off
// would corrupt every string of that length, so each is written, checked byte by byte and
// read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "profile/nrbf_byte_reader.h"
#include "profile/nrbf_byte_writer.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"
#include "profile/user_data.h"

namespace torchward {
namespace {

// Text of `length` bytes that shows where it was cut: a different letter at each place.
std::string TextOf(std::size_t length) {
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>('a' + i % 26);
  }
  return text;
}

struct Boundary {
  std::size_t length;
  std::vector<std::uint8_t> prefix;
};

const std::vector<Boundary>& Boundaries() {
  static const std::vector<Boundary> boundaries = {
      {0, {0x00}},
      {1, {0x01}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {129, {0x81, 0x01}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {16385, {0x81, 0x80, 0x01}},
      {2u << 20, {0x80, 0x80, 0x80, 0x01}},  // 2 MiB
  };
  return boundaries;
}

constexpr std::uint8_t kAfter = 0x0B;  // a record written after the string

TEST(NrbfStringLength, EachBoundaryIsWrittenWithItsPrefixAndReadBackWhole) {
  for (const Boundary& boundary : Boundaries()) {
    SCOPED_TRACE(boundary.length);
    const std::string text = TextOf(boundary.length);
    NrbfByteWriter writer;
    writer.WriteString(text);
    writer.WriteByte(kAfter);
    const std::vector<std::uint8_t> bytes = writer.Take();

    std::vector<std::uint8_t> expected = boundary.prefix;
    expected.insert(expected.end(), text.begin(), text.end());
    expected.push_back(kAfter);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + boundary.prefix.size()),
              boundary.prefix);
    EXPECT_TRUE(bytes == expected) << "the text follows its prefix unchanged";

    NrbfByteReader reader(bytes);
    EXPECT_TRUE(reader.ReadString("name") == text);
    EXPECT_EQ(reader.ReadByte("next record"), kAfter) << "the reader took the text alone";
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

// The count is of bytes, not letters: 64 letters of two bytes each need the two-byte prefix.
TEST(NrbfStringLength, TheLengthCountsUtf8Bytes) {
  std::string text;
  for (int i = 0; i < 64; ++i) {
    text += "\xC3\xB1";  // ñ
  }
  NrbfByteWriter writer;
  writer.WriteString(text);
  const std::vector<std::uint8_t> bytes = writer.Take();
  ASSERT_EQ(bytes.size(), 130u);
  EXPECT_EQ(bytes[0], 0x80);
  EXPECT_EQ(bytes[1], 0x01);
  NrbfByteReader reader(bytes);
  EXPECT_EQ(reader.ReadString("name"), text);
}

// The same boundaries in a profile's own strings, through the whole file.
TEST(NrbfStringLength, AProfileWhoseStringsSitOnEachBoundarySurvivesARoundTrip) {
  for (const Boundary& boundary : Boundaries()) {
    SCOPED_TRACE(boundary.length);
    UserData profile;
    profile.username = TextOf(boundary.length);
    profile.email = TextOf(boundary.length / 2 + 1);
    profile.currentHero = "Knight";
    profile.heroUpgrades = {{TextOf(boundary.length), 3}};
    profile.weaponsBought = {TextOf(boundary.length), "Sword"};
    const std::vector<std::uint8_t> bytes = EncodeUserData(profile);
    EXPECT_TRUE(DecodeUserData(bytes) == profile);
  }
}

}  // namespace
}  // namespace torchward
