#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/hero_data.h"
#include "engine/singleton.h"

namespace torchward {

using HeroRecord = std::shared_ptr<const HeroData>;

// The heroes of the profile's language. It hands out copies with the player's upgrades
// applied (the run's hero, the selection screen) and the catalogue's own record of the
// selected hero (its filters, ability picture and text).
class HeroRepository : public engine::Singleton<HeroRepository> {
 public:
  std::string HeroesFileName = "heroes";
  std::string HeroesFileNameEsp = "heroes_espanol";

  std::vector<HeroRecord> Heroes;

  void FillHeroList();
  // Every hero by precedence, lowest first; equal values keep file order.
  std::vector<HeroRecord> GetHeroesByPrecedence() const;
  // A copy, upgrades applied, of the one hero with that name in any letter case.
  HeroData GetHeroWithUpgradesByName(const std::string& name) const;
  HeroData GetHeroWithUpgradesByPrecedence(int precedence) const;
  // Adds the upgrade level to the health and sets the price of the next upgrade.
  HeroData& ApplyUpgrades(HeroData& hero) const;
  // The catalogue's own record of the profile's current hero (exact name).
  HeroRecord GetCurrentActiveHero() const;
  // Requires at least one hero (LookupError otherwise).
  int GetMaxPrecidence() const;

 protected:
  void Awake() override;

 private:
  std::vector<HeroRecord> LoadForLanguage() const;
};

}  // namespace torchward
