#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/board_position.h"
#include "combat/combat_world.h"

namespace torchward {

class Enemy;

// The combat rules' world for working a move out on copies of the entities: it plays no sound,
// shows no slash or shake, writes no log line and draws no random number. The coins the rules
// pay are counted instead of reaching the run, fresh weapons are the catalogue's copies, and
// the area attacks strike the enemy copies placed around the centre, as the board's would.
class PreviewCombatWorld final : public CombatWorld {
 public:
  // Where a pawn copy stands; an area attack centred on a pawn never placed hits nothing.
  void Place(const Pawn& pawn, BoardPosition at);
  // An enemy copy that area attacks may strike; it is placed too.
  void AddEnemy(Enemy& enemy, BoardPosition at);

  int CoinsGained() const { return coins_; }

  void PlaySound(const std::string&) override {}
  void WriteLog(const std::string&) override {}
  void Shake(const Pawn&) override {}
  void PlaySlash(const Pawn&, bool) override {}
  void AddRunCoins(int coins) override;
  WeaponData FreshWeapon(const std::string& name) override;
  void AreaDamage(const Pawn& centre, int value) override;
  void AreaFireDamage(const Pawn& centre, int value, const Card* spared) override;

 private:
  const BoardPosition* PlaceOf(const Pawn& pawn) const;
  Enemy* EnemyAt(BoardPosition at) const;
  void Strike(const Pawn& centre, int value, const BoardPosition* spared);

  std::vector<std::pair<const Pawn*, BoardPosition>> places_;
  std::vector<std::pair<Enemy*, BoardPosition>> enemies_;
  int coins_ = 0;
};

}  // namespace torchward
