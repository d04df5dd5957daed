// Feeds arbitrary bytes to the profile file reader. It must return a profile or throw
// NrbfError; a profile it returns must come back unchanged through our own writer.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torchward;
  UserData profile;
  try {
    profile = DecodeUserData(std::span(data, size));
  } catch (const NrbfError&) {
    return 0;
  }
  if (DecodeUserData(EncodeUserData(profile)) != profile) {
    std::abort();
  }
  return 0;
}
