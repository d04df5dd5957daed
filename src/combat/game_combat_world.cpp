/*
 * Connects the combat rules to the running screen by passing each request to the matching manager,
 * repository or area attack. Effects aimed at a pawn go through its card.
 */
#include "combat/game_combat_world.h"

#include "board/card.h"
#include "board/pawn.h"
#include "combat/area_attacks.h"
#include "content/weapon_repository.h"
#include "engine/log.h"
#include "profile/coin_manager.h"
#include "services/audio_manager.h"

namespace torchward {

void GameCombatWorld::PlaySound(const std::string& prefix) {
  AudioManager::Instance().PlaySound(prefix, true);
}

void GameCombatWorld::WriteLog(const std::string& line) {
  engine::Log::Plain(line);
}

void GameCombatWorld::Shake(const Pawn& pawn) {
  if (Card* card = pawn.GetCard()) {
    card->PlayEffect("shake");
  }
}

void GameCombatWorld::PlaySlash(const Pawn& pawn, bool fire) {
  if (const Card* card = pawn.GetCard()) {
    PlaySlashAtCard(*card, fire);
  }
}

void GameCombatWorld::AddRunCoins(int coins) {
  CoinManager::Instance().AddCoins(coins);
}

WeaponData GameCombatWorld::FreshWeapon(const std::string& name) {
  return WeaponRepository::Instance().GetWeapon(name);
}

void GameCombatWorld::AreaDamage(const Pawn& centre, int value) {
  // The namespace must be spelled out: a bare AreaDamage would find this member first and call
  // itself without end. AreaFireDamage below needs it for the same reason.
  torchward::AreaDamage(centre, value);
}

void GameCombatWorld::AreaFireDamage(const Pawn& centre, int value, const Card* spared) {
  torchward::AreaFireDamage(centre, value, spared);
}

}  // namespace torchward
