// Feeds arbitrary text to the profile's JSON reader. It must return a profile or throw
// UserDataJsonError; a profile it returns must read back the same from its own JSON form
// (with the account strings as that form writes them) and from our profile file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"
#include "profile/user_data_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torchward;
  UserData profile;
  try {
    profile = UserDataFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const UserDataJsonError&) {
    return 0;
  }
  if (DecodeUserData(EncodeUserData(profile)) != profile) {
    std::abort();
  }
  UserData written = profile;
  written.username = profile.username.value_or("");
  written.password = "";
  written.email = profile.email.value_or("");
  if (UserDataFromJson(UserDataToJson(profile)) != written) {
    std::abort();
  }
  return 0;
}
