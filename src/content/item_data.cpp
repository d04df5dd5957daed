/*
 * Gives callers an item copy whose value they can set themselves.
 */
#include "content/item_data.h"

namespace torchward {

ItemData ItemData::Project() const {
  return *this;
}

}  // namespace torchward
