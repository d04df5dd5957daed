/*
 * Gives callers a hero copy they can change without touching the original.
 */
#include "content/hero_data.h"

namespace torchward {

HeroData HeroData::Project() const {
  return *this;
}

}  // namespace torchward
