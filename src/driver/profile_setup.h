#pragma once

#include "driver/script_command.h"

namespace torchward {

// The script's profile set-ups, on the current screen's profile holder: one member of the
// profile's JSON form replaced, or a name added to an unlock list. The profile is replaced as
// a backend copy would replace it, the catalogues are filled again from it (so unlocks and the
// language take effect on this screen) and it is saved. Each throws DriverError for a member
// the profile lacks or a value it cannot hold, and then changes nothing.
class ProfileSetup {
 public:
  // The value is JSON when it reads as JSON the member can hold, else the text as written.
  static void SetField(const SetProfileField& field);
  // Only weaponsBought and enemiesBought take names.
  static void Append(const AppendProfileList& append);
};

}  // namespace torchward
