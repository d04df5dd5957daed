/*
 * Keeps one random identifier per data directory. Loading takes the stored text only if it passes
 * the form check; otherwise a new identifier is drawn, written over the old text and returned. The
 * check is exact, so a trailing newline or an uppercase digit already makes the stored text count
 * as damaged.
 */
#include "engine/device_id.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <random>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace torchward::engine {

namespace {

constexpr std::size_t kHexDigits = 32;  // 128 bits
constexpr const char* kFileName = "device-id";

}  // namespace

std::string NewRandomHexId() {
  std::random_device entropy;
  static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                   '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string id;
  id.reserve(kHexDigits);
  // A 32-bit word gives eight digits, lowest four bits first, so four draws fill the 32:
  // 0x1234abcd becomes "dcba4321".
  while (id.size() < kHexDigits) {
    std::uint32_t word = entropy();
    for (int nibble = 0; nibble < 8 && id.size() < kHexDigits; ++nibble) {
      id.push_back(kDigits[word & 0xFU]);
      word >>= 4U;
    }
  }
  return id;
}

bool IsWellFormedDeviceId(const std::string& text) {
  if (text.size() != kHexDigits) {
    return false;
  }
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path path = dataDirectory / kFileName;
  const std::optional<std::string> stored = ReadWholeFile(path);
  if (stored) {
    if (IsWellFormedDeviceId(*stored)) {
      return *stored;
    }
    Log::Warning("The device identifier in " + path.string() +
                 " is damaged; this device gets a new one");
  }
  std::string id = NewRandomHexId();
  // A failed write is only logged, so the caller gets an identifier either way.
  try {
    WriteFileAtomically(path, id);
  } catch (const std::exception& error) {
    Log::Error(std::string("The device identifier cannot be kept: ") + error.what());
  }
  return id;
}

}  // namespace torchward::engine
