/*
 * Builds a whole WAV file in memory: a 44-byte header, then each sample as a signed 16-bit number,
 * with multi-byte fields written low byte first through one helper. The sizes in the header are
 * worked out from the sample count before the samples are appended, so header and loop must agree
 * on two bytes per sample.
 */
#include "wav_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace torchward::forge {
namespace {

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  }
}

}  // namespace

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBitsPerSample = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  std::string wav;
  wav.reserve(44 + dataBytes);
  wav.append("RIFF");
  // The RIFF size leaves out its own tag and length, 8 of the 44 header bytes, hence 36.
  AppendLittleEndian(wav, 36 + dataBytes, 4);
  wav.append("WAVE");
  wav.append("fmt ");
  AppendLittleEndian(wav, 16, 4);  // the size of a plain PCM format block
  AppendLittleEndian(wav, 1, 2);   // PCM
  AppendLittleEndian(wav, kChannels, 2);
  AppendLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
  AppendLittleEndian(wav, static_cast<std::uint32_t>(sampleRate) * kBlockAlign, 4);
  AppendLittleEndian(wav, kBlockAlign, 2);
  AppendLittleEndian(wav, kBitsPerSample, 2);
  wav.append("data");
  AppendLittleEndian(wav, dataBytes, 4);
  for (float sample : samples) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    // Two's complement, low byte first: -1.0 becomes -32767, stored as the bytes 01 80.
    AppendLittleEndian(wav, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
  }
  return wav;
}

}  // namespace torchward::forge
