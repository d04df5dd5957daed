/*
 * Loads the heroes in the profile's language into one shared list and answers every query from it.
 * The queries for an upgraded hero find one record, copy it and pass the copy through
 * ApplyUpgrades, so the shared records keep the numbers of the file. The other queries return the
 * shared records themselves, without upgrades.
 */
#include "content/hero_repository.h"

#include <algorithm>
#include <cstdint>

#include "content/base_repository.h"
#include "content/content_selection.h"
#include "content/record_lookup.h"
#include "content/text_case.h"
#include "engine/log.h"

namespace torchward {

void HeroRepository::Awake() {
  Heroes = LoadForLanguage();
}

std::vector<HeroRecord> HeroRepository::LoadForLanguage() const {
  // Read anew on each load, so a changed profile language shows once the list is filled again.
  const int language = CurrentContentSelection().Language();
  return ShareRecords(BaseRepository<HeroData>().GetGameData(
      ContentFileFor(language, HeroesFileName, HeroesFileNameEsp)));
}

void HeroRepository::FillHeroList() {
  // Records handed out earlier stay alive through their shared pointers, but they no longer belong
  // to this list.
  Heroes = LoadForLanguage();
}

std::vector<HeroRecord> HeroRepository::GetHeroesByPrecedence() const {
  std::vector<HeroRecord> ordered = Heroes;
  std::stable_sort(ordered.begin(), ordered.end(), [](const HeroRecord& a, const HeroRecord& b) {
    return a->precedence < b->precedence;
  });
  return ordered;
}

HeroData HeroRepository::GetHeroWithUpgradesByName(const std::string& name) const {
  // Names that differ only in letter case count as duplicates here and make the lookup throw.
  const std::string lower = ToLowerInvariant(name);
  HeroData hero =
      FindExactlyOne(
          Heroes, [&lower](const HeroRecord& h) { return ToLowerInvariant(h->name) == lower; },
          "hero named \"" + name + "\"")
          ->Project();
  return ApplyUpgrades(hero);
}

HeroData HeroRepository::GetHeroWithUpgradesByPrecedence(int precedence) const {
  engine::Log::Plain("Heroes count: " + std::to_string(Heroes.size()));
  HeroData hero =
      FindExactlyOne(
          Heroes, [precedence](const HeroRecord& h) { return h->precedence == precedence; },
          "hero of precedence " + std::to_string(precedence))
          ->Project();
  return ApplyUpgrades(hero);
}

// Changes the hero it is given and returns the same object. Call it once per fresh copy, since a
// second call would add the level to the health again.
HeroData& HeroRepository::ApplyUpgrades(HeroData& hero) const {
  const int level = CurrentContentSelection().UpgradeLevel(hero.name);
  // The level comes from the profile file or the backend's copy of it: a damaged one must
  // neither overflow the health nor read the price table from its far end.
  hero.health = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{hero.health} + level, INT32_MIN, INT32_MAX));
  if (!hero.upgradeCosts.empty()) {
    const std::size_t last = hero.upgradeCosts.size() - 1;
    const auto step = static_cast<std::size_t>(std::max(level, 0));
    // With prices 10, 20, 30, level 1 gives 20, level 5 stops at the last entry and gives 30, and
    // level -1 counts as 0 and gives 10.
    hero.nextUpgradeCost = hero.upgradeCosts[std::min(step, last)];
  }
  return hero;
}

HeroRecord HeroRepository::GetCurrentActiveHero() const {
  const std::string& current = CurrentContentSelection().CurrentHero();
  return FindExactlyOne(
      Heroes, [&current](const HeroRecord& h) { return h->name == current; },
      "hero named \"" + current + "\"");
}

int HeroRepository::GetMaxPrecidence() const {
  // On an empty list std::max_element returns the end iterator, which must not be dereferenced.
  if (Heroes.empty()) {
    throw LookupError("No hero to take the largest precedence of");
  }
  return (*std::max_element(Heroes.begin(), Heroes.end(),
                            [](const HeroRecord& a, const HeroRecord& b) {
                              return a->precedence < b->precedence;
                            }))
      ->precedence;
}

}  // namespace torchward
