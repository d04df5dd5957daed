#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/item_data.h"
#include "engine/random.h"
#include "engine/singleton.h"

namespace torchward {

using ItemRecord = std::shared_ptr<const ItemData>;

// The consumable items (one file for every language): random items for new cards, named
// items the encounter flow asks for, and coin heaps. Items are handed out as the catalogue's
// own records, except coin heaps, which are copies with their own value.
class ItemRepository : public engine::Singleton<ItemRepository> {
 public:
  std::string ItemsFileName = "items";

  std::vector<ItemRecord> Items;

  // "random" (exactly) draws an item, narrowed by the filter when it names any; any other
  // name is looked up in any letter case (LookupError when not exactly one matches).
  ItemRecord GetItemByName(const std::string& itemName, const std::vector<std::string>& itemFilter,
                           engine::Random& random) const;
  // A copy of the coin record worth coinAmount plus 1 to 8.
  ItemRecord GetCoin(int coinAmount, engine::Random& random) const;

 protected:
  void Awake() override;
};

}  // namespace torchward
