// Feeds arbitrary text to the content file reader as each of the four record kinds. Each
// read must give records or throw ContentError, and the records it gives must keep the
// promises the catalogues rely on: a name, deviance limits [low, high] in order, and at least
// one upgrade price.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "content/content_parser.h"

namespace {

using namespace torchward;

void Check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

void CheckLimits(const std::vector<std::int32_t>& limits) {
  Check(limits.size() == 2 && limits[0] <= limits[1]);
}

template <class T>
std::vector<T> Read(std::string_view text) {
  try {
    return ParseGameData<T>(text, "fuzz");
  } catch (const ContentError&) {
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const HeroData& hero : Read<HeroData>(text)) {
    Check(!hero.name.empty());
    Check(!hero.upgradeCosts.empty());
    // What the catalogue hands out must be a faithful copy.
    Check(hero.Project() == hero);
  }
  for (const EnemyData& enemy : Read<EnemyData>(text)) {
    Check(!enemy.name.empty());
    CheckLimits(enemy.healthDeviance);
  }
  for (const WeaponData& weapon : Read<WeaponData>(text)) {
    Check(!weapon.name.empty());
    CheckLimits(weapon.valueDeviance);
    Check(weapon.Project() == weapon);
  }
  for (const ItemData& item : Read<ItemData>(text)) {
    Check(!item.name.empty());
    Check(item.Project() == item);
  }
  return 0;
}
