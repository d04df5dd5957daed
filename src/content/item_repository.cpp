/*
 * Loads the one item list and serves it by name or by random draw. A draw that has no candidates
 * left falls back to a coin heap, which is a changed copy of the coin record, so the list itself
 * stays as loaded.
 */
#include "content/item_repository.h"

#include <algorithm>

#include "content/base_repository.h"
#include "content/record_lookup.h"
#include "content/text_case.h"
#include "engine/log.h"
#include "engine/random.h"

namespace torchward {

void ItemRepository::Awake() {
  Items = ShareRecords(BaseRepository<ItemData>().GetGameData(ItemsFileName));
}

ItemRecord ItemRepository::GetItemByName(const std::string& itemName,
                                         const std::vector<std::string>& itemFilter,
                                         engine::Random& random) const {
  if (itemName != "random") {
    const std::string lower = ToLowerInvariant(itemName);
    return FindExactlyOne(
        Items, [&lower](const ItemRecord& i) { return ToLowerInvariant(i->name) == lower; },
        "item named \"" + itemName + "\"");
  }
  std::vector<ItemRecord> candidates = Items;
  if (!itemFilter.empty()) {
    // Filter names must match the record's letter case, unlike the lookup by name above.
    candidates = FilterRecords(Items, [&itemFilter](const ItemRecord& i) {
      return std::find(itemFilter.begin(), itemFilter.end(), i->name) != itemFilter.end();
    });
  }
  if (candidates.empty()) {
    engine::Log::Warning("No items after filtering, make sure this is intended");
    // Worth 6 to 13. With no coin record in the list, this throws LookupError.
    return GetCoin(5, random);
  }
  // The draw leaves out the last candidate when there are two or more: the item file is
  // ordered so that its last record is dealt only by name.
  const int last = std::max(0, static_cast<int>(candidates.size()) - 2);
  // Both ends of the range can be drawn: four candidates give indexes 0 to 2, and a single one
  // gives index 0.
  return candidates[static_cast<std::size_t>(random.Range(0, last))];
}

ItemRecord ItemRepository::GetCoin(int coinAmount, engine::Random& random) const {
  const ItemRecord& coin = FindExactlyOne(
      Items, [](const ItemRecord& i) { return ToLowerInvariant(i->name) == "coin"; },
      "item named \"coin\"");
  // The coin record is shared and read only, so the heap's value goes on a copy.
  ItemData heap = coin->Project();
  heap.value = coinAmount + random.Range(1, 8);
  return std::make_shared<const ItemData>(std::move(heap));
}

}  // namespace torchward
