/*
 * Loads the enemy file for the player's language and answers queries over two lists: Enemies, the
 * whole file, and PlayerEnemies, the unlocked part. FillEnemiesPlayerList builds both, while Awake
 * loads only the first, so queries on unlocked enemies need the fill to have run. Methods ending
 * in NormalList search the whole file; the others, random draws included, search the unlocked
 * part.
 */
#include "content/enemy_repository.h"

#include <algorithm>

#include "content/base_repository.h"
#include "content/content_selection.h"
#include "content/record_lookup.h"
#include "engine/log.h"

namespace torchward {

void EnemyRepository::Awake() {
  // Asking for the selection may create the profile holder, and its creation step fills this
  // catalogue (found through the scene search) before this step goes on. Loading again after
  // that would leave the unlocked list holding records of a list that was replaced.
  CurrentContentSelection().Language();
  if (!filled_) {
    Enemies = LoadForLanguage();
  }
}

std::vector<EnemyRecord> EnemyRepository::LoadForLanguage() const {
  const int language = CurrentContentSelection().Language();
  return ShareRecords(BaseRepository<EnemyData>().GetGameData(
      ContentFileFor(language, EnemiesFileName, EnemiesFileNameEsp)));
}

void EnemyRepository::FillEnemiesPlayerList() {
  // Set before loading, so an Awake that checks the flag from here on keeps this list.
  filled_ = true;
  Enemies = LoadForLanguage();
  // Cleared so that a repeated fill does not add enemies twice. The loop follows file order, and
  // an unlocked name without a record is skipped.
  PlayerEnemies.clear();
  const std::vector<std::string>& bought = CurrentContentSelection().EnemiesBought();
  for (const EnemyRecord& enemy : Enemies) {
    if (std::find(bought.begin(), bought.end(), enemy->name) != bought.end()) {
      PlayerEnemies.push_back(enemy);
    }
  }
}

std::vector<EnemyRecord> EnemyRepository::GetEnemiesByTier(int tier) const {
  return FilterRecords(PlayerEnemies, [tier](const EnemyRecord& e) { return e->tier == tier; });
}

std::vector<EnemyRecord> EnemyRepository::GetEnemiesByType(const std::string& type) const {
  return FilterRecords(PlayerEnemies,
                       [&type](const EnemyRecord& e) { return e->typeEnemy == type; });
}

std::vector<EnemyRecord> EnemyRepository::GetEnemiesByTierNormalList(int tier) const {
  return FilterRecords(Enemies, [tier](const EnemyRecord& e) { return e->tier == tier; });
}

std::vector<EnemyRecord> EnemyRepository::GetEnemiesByTypeNormalList(
    const std::string& type) const {
  return FilterRecords(Enemies, [&type](const EnemyRecord& e) { return e->typeEnemy == type; });
}

EnemyRecord EnemyRepository::GetEnemyByName(const std::string& name) const {
  return FindExactlyOne(
      PlayerEnemies, [&name](const EnemyRecord& e) { return e->name == name; },
      "unlocked enemy named \"" + name + "\"");
}

EnemyRecord EnemyRepository::GetEnemyByNameNormalList(const std::string& name) const {
  return FindExactlyOne(
      Enemies, [&name](const EnemyRecord& e) { return e->name == name; },
      "enemy named \"" + name + "\"");
}

// Draws from every unlocked enemy at or below the tier, whatever its type. With tiers 0, 1 and 3
// unlocked, a request for 2 draws among tiers 0 and 1.
EnemyRecord EnemyRepository::GetRandomEnemyByTier(int tier, engine::Random& random) const {
  const std::vector<EnemyRecord> candidates =
      FilterRecords(PlayerEnemies, [tier](const EnemyRecord& e) { return e->tier <= tier; });
  if (!candidates.empty()) {
    return PickUniform(candidates, random);
  }
  if (PlayerEnemies.empty()) {
    throw LookupError("No unlocked enemy to deal");
  }
  // The empty list was ruled out above, so the iterator can be dereferenced. With tiers 2, 2 and 4
  // unlocked, a request for 1 draws between the two of tier 2.
  const auto lowest = std::min_element(
      PlayerEnemies.begin(), PlayerEnemies.end(),
      [](const EnemyRecord& a, const EnemyRecord& b) { return a->tier < b->tier; });
  const int lowestTier = (*lowest)->tier;
  engine::Log::Warning("No unlocked enemy of tier " + std::to_string(tier) +
                       " or below; dealing one of tier " + std::to_string(lowestTier));
  return PickUniform(
      FilterRecords(PlayerEnemies,
                    [lowestTier](const EnemyRecord& e) { return e->tier == lowestTier; }),
      random);
}

// The tier must match exactly and there is no fallback: unlike GetRandomEnemyByTier, this throws
// even when lower tiers hold enemies of that type.
EnemyRecord EnemyRepository::GetRandomEnemyByTierAndType(int tier, const std::string& type,
                                                         engine::Random& random) const {
  const std::vector<EnemyRecord> candidates = FilterRecords(
      PlayerEnemies,
      [tier, &type](const EnemyRecord& e) { return e->tier == tier && e->typeEnemy == type; });
  if (candidates.empty()) {
    throw LookupError("No unlocked enemy of tier " + std::to_string(tier) + " and type \"" + type +
                      "\"");
  }
  return PickUniform(candidates, random);
}

}  // namespace torchward
