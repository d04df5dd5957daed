/*
 * Gives callers a weapon copy they can wear down on their own.
 */
#include "content/weapon_data.h"

namespace torchward {

WeaponData WeaponData::Project() const {
  return *this;
}

}  // namespace torchward
