#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "profile/user_data.h"

namespace torchward {

// The one error UserDataFromJson throws; the message names the member that is wrong.
class UserDataJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The profile's JSON form (the backend's copy and the legacy profile file): one object with no
// whitespace, a member per field in UserData's order. The password is always written as "",
// whatever the record holds, and an absent account string is written as "" as well.
std::string UserDataToJson(const UserData& data);

// Reads the JSON form. A member that is absent, or null, keeps UserData's default (absent
// account strings stay absent, so the profile holder repairs them; language -1; numbers 0;
// flags false; currentHero ""; lists empty); unknown members are ignored. A null name in a
// list is skipped, and so is a hero entry that is null or has no heroName. Throws
// UserDataJsonError for text that is not JSON, a root that is not an object, or a known member
// of the wrong type (numbers must be integers in the Int32 range).
UserData UserDataFromJson(std::string_view text);

}  // namespace torchward
