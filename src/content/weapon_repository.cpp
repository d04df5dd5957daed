#include "content/weapon_repository.h"

#include <algorithm>

#include "content/base_repository.h"
#include "content/content_selection.h"
#include "content/record_lookup.h"
#include "content/text_case.h"

namespace torchward {
namespace {

WeaponData FindIgnoringCase(const std::vector<WeaponRecord>& weapons, const std::string& name,
                            const std::string& where) {
  const std::string lower = ToLowerInvariant(name);
  return FindExactlyOne(
             weapons,
             [&lower](const WeaponRecord& w) { return ToLowerInvariant(w->name) == lower; },
             where + "weapon named \"" + name + "\"")
      ->Project();
}

}  // namespace

void WeaponRepository::Awake() {
  // Asking for the selection may create the profile holder, and its creation step fills this
  // catalogue (found through the scene search) before this step goes on. Loading again after
  // that would leave the unlocked list holding records of a list that was replaced.
  CurrentContentSelection().Language();
  if (!filled_) {
    Weapons = LoadForLanguage();
  }
}

std::vector<WeaponRecord> WeaponRepository::LoadForLanguage() const {
  const int language = CurrentContentSelection().Language();
  return ShareRecords(BaseRepository<WeaponData>().GetGameData(
      ContentFileFor(language, WeaponsFileName, WeaponsFileNameEsp)));
}

void WeaponRepository::FillWeaponsPlayerList() {
  filled_ = true;
  Weapons = LoadForLanguage();
  PlayerWeapons.clear();
  const std::vector<std::string>& bought = CurrentContentSelection().WeaponsBought();
  for (const WeaponRecord& weapon : Weapons) {
    if (std::find(bought.begin(), bought.end(), weapon->name) != bought.end()) {
      PlayerWeapons.push_back(weapon);
    }
  }
}

WeaponData WeaponRepository::GetWeapon(const std::string& weaponName) const {
  return FindIgnoringCase(Weapons, weaponName, "");
}

WeaponData WeaponRepository::GetWeaponPlayerList(const std::string& weaponName) const {
  return FindIgnoringCase(PlayerWeapons, weaponName, "unlocked ");
}

WeaponData WeaponRepository::GetWeaponByTierWeight(int rarity,
                                                   const std::vector<std::string>& weaponFilter,
                                                   engine::Random& random) const {
  std::vector<WeaponRecord> candidates;
  while (candidates.empty()) {
    // Below the lowest rarity there is always the sword, whatever the hero's filter says.
    if (rarity < 0) {
      return GetWeapon("sword");
    }
    candidates = FilterRecords(PlayerWeapons,
                               [rarity](const WeaponRecord& w) { return w->rarity <= rarity; });
    if (candidates.empty()) {
      --rarity;
    }
  }
  // With a filter, the rarity only decided whether the sword came out above.
  if (!weaponFilter.empty()) {
    candidates = FilterRecords(PlayerWeapons, [&weaponFilter](const WeaponRecord& w) {
      return std::find(weaponFilter.begin(), weaponFilter.end(), w->name) != weaponFilter.end();
    });
  }
  if (candidates.empty()) {
    return GetWeapon("sword");
  }
  return PickUniform(candidates, random)->Project();
}

}  // namespace torchward
