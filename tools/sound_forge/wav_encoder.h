#pragma once

#include <string>
#include <vector>

namespace torchward::forge {

// The bytes of a 16-bit PCM mono WAV file (RIFF, one "fmt " and one "data" chunk) holding
// `samples`, which are clipped to -1..1 first.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace torchward::forge
