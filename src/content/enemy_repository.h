#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/enemy_data.h"
#include "engine/random.h"
#include "engine/singleton.h"

namespace torchward {

using EnemyRecord = std::shared_ptr<const EnemyData>;

// The enemies of the profile's language: every record of the enemy file, and the ones the
// player has unlocked. Card generation deals from it, the wallet compares the two lists'
// sizes, the bestiary browses the full list. Queries hand out the catalogue's own records
// (shared, read only); the two lists share them.
class EnemyRepository : public engine::Singleton<EnemyRepository> {
 public:
  std::string EnemiesFileName = "enemies";
  std::string EnemiesFileNameEsp = "enemies_espanol";

  std::vector<EnemyRecord> Enemies;
  std::vector<EnemyRecord> PlayerEnemies;

  // Reloads Enemies in the profile's language and rebuilds PlayerEnemies from enemiesBought.
  void FillEnemiesPlayerList();

  // Whether the player owns every enemy: as many unlocked as the catalogue holds. The full
  // leaderboards are open, and posted to, only then.
  bool PlayerOwnsEveryEnemy() const { return Enemies.size() == PlayerEnemies.size(); }

  std::vector<EnemyRecord> GetEnemiesByTier(int tier) const;
  std::vector<EnemyRecord> GetEnemiesByType(const std::string& type) const;
  std::vector<EnemyRecord> GetEnemiesByTierNormalList(int tier) const;
  std::vector<EnemyRecord> GetEnemiesByTypeNormalList(const std::string& type) const;
  // The one record with exactly that name (letter case matters); throws LookupError when
  // there is none or several.
  EnemyRecord GetEnemyByName(const std::string& name) const;
  EnemyRecord GetEnemyByNameNormalList(const std::string& name) const;

  // A uniform draw among the unlocked enemies of tier at most `tier`. When there is none, the
  // draw widens to the unlocked enemies of the lowest tier there is (with a warning): every
  // caller needs an enemy, and a board dealt slightly harder beats a broken one. Throws
  // LookupError only when nothing is unlocked at all.
  EnemyRecord GetRandomEnemyByTier(int tier, engine::Random& random) const;
  // A uniform draw among the unlocked enemies of exactly that tier and type; throws
  // LookupError when there is none.
  EnemyRecord GetRandomEnemyByTierAndType(int tier, const std::string& type,
                                          engine::Random& random) const;

 protected:
  void Awake() override;

 private:
  std::vector<EnemyRecord> LoadForLanguage() const;

  // Set by the first fill; the creation step then keeps the lists it made.
  bool filled_ = false;
};

}  // namespace torchward
