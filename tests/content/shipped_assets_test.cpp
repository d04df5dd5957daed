// Checks the generated art and sound that ship beside the content: every picture a content
// record (or a rule) names is a sound PNG, every sound prefix the game plays finds several
// clips of its own in the "Audio" folder, and every clip is a WAV the mixer can read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/shipped_content.h"
#include "engine/resources.h"

namespace torchward {
namespace {

using shipped::Content;

// The prefixes the rules play by name, besides each weapon's own.
const std::vector<std::string> kSystemPrefixes = {"chest",       "hero_hurt",     "bottle",
                                                  "coin_pickup", "weapon_pickup", "Dragon_Roar",
                                                  "ui_click",    "hero_death",    "game_over"};

// The pictures a card is built from, which no content record names.
const std::vector<std::string> kInterfaceSprites = {
    "Sprites/UI/card_front", "Sprites/UI/card_back", "Sprites/UI/hero_border", "Sprites/UI/heart",
    "Sprites/UI/coin",       "Sprites/UI/gem",       "Sprites/UI/button"};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint32_t Crc32(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = at; i < at + count; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size a PNG declares, after walking all its chunks: the signature, an IHDR first, every
// chunk's CRC, some IDAT and a final IEND. Nullopt (and the reason) for anything else.
std::optional<PngSize> ReadPng(const std::string& bytes, std::string& why) {
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.compare(0, kSignature.size(), kSignature) != 0) {
    why = "no PNG signature";
    return std::nullopt;
  }
  PngSize size;
  bool sawData = false;
  std::size_t at = kSignature.size();
  for (int index = 0;; ++index) {
    if (at + 12 > bytes.size()) {
      why = "truncated before IEND";
      return std::nullopt;
    }
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) {
      why = "chunk " + type + " runs past the end";
      return std::nullopt;
    }
    if (Crc32(bytes, at + 4, length + 4) != BigEndian(bytes, at + 8 + length)) {
      why = "chunk " + type + " fails its CRC";
      return std::nullopt;
    }
    if (index == 0) {
      if (type != "IHDR" || length != 13) {
        why = "the first chunk is not a 13-byte IHDR";
        return std::nullopt;
      }
      size = {BigEndian(bytes, at + 8), BigEndian(bytes, at + 12)};
      if (bytes[at + 16] != 8) {
        why = "not 8 bits per channel";
        return std::nullopt;
      }
    }
    sawData = sawData || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") {
      break;
    }
  }
  if (!sawData) {
    why = "no image data";
    return std::nullopt;
  }
  if (at != bytes.size()) {
    why = "bytes after IEND";
    return std::nullopt;
  }
  return size;
}

struct WavFormat {
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t bitsPerSample = 0;
  double seconds = 0.0;
};

// The format of a PCM WAV file, or nullopt (and the reason).
std::optional<WavFormat> ReadWav(const std::string& bytes, std::string& why) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    why = "not a RIFF WAVE file";
    return std::nullopt;
  }
  if (LittleEndian(bytes, 4, 4) != bytes.size() - 8) {
    why = "the RIFF size does not match the file";
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  std::uint32_t dataBytes = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t length = LittleEndian(bytes, at + 4, 4);
    if (length > bytes.size() - at - 8) {
      why = "chunk " + id + " runs past the end";
      return std::nullopt;
    }
    if (id == "fmt " && length >= 16) {
      if (LittleEndian(bytes, at + 8, 2) != 1) {
        why = "not PCM";
        return std::nullopt;
      }
      format = WavFormat{LittleEndian(bytes, at + 10, 2), LittleEndian(bytes, at + 12, 4),
                         LittleEndian(bytes, at + 22, 2), 0.0};
    } else if (id == "data") {
      dataBytes = length;
    }
    at += 8 + length + (length % 2);
  }
  if (!format || format->channels < 1 || format->channels > 2 || format->sampleRate < 8000 ||
      format->sampleRate > 48000 || format->bitsPerSample != 16) {
    why = "no 16-bit mono or stereo format at 8 to 48 kHz";
    return std::nullopt;
  }
  const std::uint32_t frameBytes = format->channels * 2;
  if (dataBytes == 0 || dataBytes % frameBytes != 0) {
    why = "no whole sample frames";
    return std::nullopt;
  }
  const std::uint32_t frames = dataBytes / frameBytes;
  format->seconds = static_cast<double>(frames) / format->sampleRate;
  return format;
}

engine::Resources ShippedResources() {
  return engine::Resources(shipped::ResourceFolder());
}

// Every picture path the shipped content names, in both languages, and the opened chest.
std::set<std::string> ContentSprites() {
  const shipped::Shipped& content = Content();
  std::set<std::string> paths = {"Sprites/chest_open"};
  const auto add = [&paths](const auto& records) {
    for (const auto& record : records) {
      paths.insert(record.sprite);
    }
  };
  add(content.heroes);
  add(content.heroesEs);
  add(content.enemies);
  add(content.enemiesEs);
  add(content.weapons);
  add(content.weaponsEs);
  add(content.items);
  return paths;
}

std::set<std::string> SoundPrefixes() {
  std::set<std::string> prefixes(kSystemPrefixes.begin(), kSystemPrefixes.end());
  for (const auto* weapons : {&Content().weapons, &Content().weaponsEs}) {
    for (const WeaponData& weapon : *weapons) {
      prefixes.insert(weapon.soundPrefix);
    }
  }
  return prefixes;
}

// The names the game picks effects by: the clips of "Audio", without their extension.
std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  for (const std::filesystem::path& clip : ShippedResources().ClipsInFolder("Audio")) {
    names.push_back(clip.stem().string());
  }
  return names;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The size of the shipped picture `path`; a failure naming it when it is missing or damaged.
std::optional<PngSize> ShippedPng(const std::string& path) {
  const std::optional<std::filesystem::path> file = ShippedResources().SpriteFile(path);
  if (!file) {
    ADD_FAILURE() << "no " << path << ".png under " << shipped::ResourceFolder();
    return std::nullopt;
  }
  std::string why;
  std::optional<PngSize> size = ReadPng(ReadBytes(*file), why);
  if (!size) {
    ADD_FAILURE() << path << ".png: " << why;
  }
  return size;
}

TEST(ShippedAssets, EveryNamedSpriteIsASoundPng) {
  std::set<std::string> all = ContentSprites();
  all.insert(kInterfaceSprites.begin(), kInterfaceSprites.end());
  for (const std::string& path : all) {
    if (path.empty()) {
      ADD_FAILURE() << "a content record has no sprite";
      continue;
    }
    if (const std::optional<PngSize> size = ShippedPng(path)) {
      EXPECT_TRUE(size->width >= 16 && size->width <= 1024 && size->height >= 16 &&
                  size->height <= 1024)
          << path << " is " << size->width << "x" << size->height;
    }
  }
}

TEST(ShippedAssets, ContentPicturesAreBigEnoughForACard) {
  for (const std::string& path : ContentSprites()) {
    // A card shows its picture at about 120 pixels: smaller art would be blown up blurry.
    if (const std::optional<PngSize> size = ShippedPng(path)) {
      EXPECT_TRUE(size->width >= 96 && size->height >= 96)
          << path << " is " << size->width << "x" << size->height;
    }
  }
}

// The PNG reader above is what vouches for the pictures, so it must refuse damaged ones.
TEST(ShippedAssets, PngCheckRefusesDamagedFiles) {
  const std::optional<std::filesystem::path> file =
      ShippedResources().SpriteFile("Sprites/Heroes/knight");
  ASSERT_TRUE(file.has_value());
  const std::string good = ReadBytes(*file);
  std::string why;
  ASSERT_TRUE(ReadPng(good, why).has_value()) << why;

  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  std::string noEnd = good.substr(0, good.size() - 12);
  std::string notPng = good;
  notPng[1] = 'X';
  const std::array<std::string, 4> damaged = {flipped, noEnd, notPng, good.substr(0, 20)};
  for (const std::string& bytes : damaged) {
    EXPECT_FALSE(ReadPng(bytes, why).has_value());
  }
}

TEST(ShippedAssets, EverySoundPrefixHasSeveralClipsOfItsOwn) {
  const std::vector<std::string> clips = ClipNames();
  const std::set<std::string> prefixes = SoundPrefixes();
  // The weapons' families: a content change that adds one needs its sound too.
  for (const char* family :
       {"sword", "dagger", "axe", "mace", "hammer", "staff", "spear", "scythe"}) {
    EXPECT_TRUE(prefixes.count(family)) << "no weapon plays " << family;
  }
  for (const std::string& prefix : prefixes) {
    int count = 0;
    for (const std::string& clip : clips) {
      count += StartsWith(clip, prefix) ? 1 : 0;
    }
    // With one clip the random pick would always play the same recording.
    EXPECT_GE(count, 2) << "clips starting with \"" << prefix << "\" in Audio";
  }
}

TEST(ShippedAssets, EveryClipBelongsToExactlyOnePrefix) {
  const std::set<std::string> prefixes = SoundPrefixes();
  const std::vector<std::string> clips = ClipNames();
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    std::vector<std::string> matching;
    for (const std::string& prefix : prefixes) {
      if (StartsWith(clip, prefix)) {
        matching.push_back(prefix);
      }
    }
    // Two matches mean one prefix would also play the other's clips; none, a stray file.
    EXPECT_EQ(matching.size(), 1u) << clip << " starts with " << ::testing::PrintToString(matching);
  }
}

TEST(ShippedAssets, EveryClipAndTheMusicIsAPcmWav) {
  const std::vector<std::filesystem::path> clips = ShippedResources().ClipsInFolder("Audio");
  ASSERT_FALSE(clips.empty());
  for (const std::filesystem::path& clip : clips) {
    const std::string name = clip.filename().string();
    EXPECT_EQ(clip.extension(), ".wav") << name;
    std::string why;
    const std::optional<WavFormat> format = ReadWav(ReadBytes(clip), why);
    if (!format) {
      ADD_FAILURE() << name << ": " << why;
      continue;
    }
    // An effect plays on every hit: it must be short.
    EXPECT_TRUE(format->seconds > 0.02 && format->seconds < 3.0)
        << name << " lasts " << format->seconds << " s";
  }
  const std::filesystem::path music =
      std::filesystem::path(shipped::ResourceFolder()) / "Audio" / "Music" / "theme.wav";
  std::string why;
  const std::optional<WavFormat> format = ReadWav(ReadBytes(music), why);
  ASSERT_TRUE(format.has_value()) << music << ": " << why;
  EXPECT_GT(format->seconds, 20.0);
  EXPECT_LT(format->seconds, 120.0);
}

}  // namespace
}  // namespace torchward
