#include "combat/hero_abilities.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/card.h"
#include "board/card_repository.h"
#include "board/enemy.h"
#include "board/hero.h"
#include "board/map_manager.h"
#include "combat/area_attacks.h"
#include "combat/effect_manager.h"
#include "combat/encounter_flow.h"
#include "combat/try_step.h"
#include "content/hero_repository.h"
#include "content/weapon_repository.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "profile/user_settings_repository.h"
#include "services/rewarded_video_button.h"
#include "services/rewarded_video_service.h"

namespace torchward {
namespace {

constexpr float kBusyAfterUseSeconds = 1.5f;

// What an ability works on: the hero, and the flow that converts cards (none on a screen
// without one, where conversions do nothing).
struct AbilityUse {
  Hero& hero;
  EncounterFlow* encounters;
};

// The cards holding an enemy that is not a chest (or, asked so, any enemy), in board order.
std::vector<Card*> EnemyCards(bool chestsToo = false) {
  std::vector<Card*> found;
  for (Card* card : CardRepository::Instance().GetCards()) {
    const Enemy* enemy = card->GetEntity() == ActiveEntity::Enemy ? card->GetEnemy() : nullptr;
    if (enemy != nullptr && (chestsToo || enemy->Name != "Chest")) {
      found.push_back(card);
    }
  }
  return found;
}

// Gives fewer than two when the board has fewer; the minimum keeps the end iterator inside the
// list.
std::vector<Card*> FirstTwo(const std::vector<Card*>& cards) {
  return {cards.begin(),
          cards.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(cards.size(), 2))};
}

// Only for cards that came from EnemyCards, which has already checked that the enemy exists.
Enemy& EnemyOn(Card& card) {
  return *card.GetEnemy();
}

WeaponData FreshWeapon(const std::string& name) {
  return WeaponRepository::Instance().GetWeapon(name);
}

void Knight(AbilityUse& use) {
  use.hero.Heal(6);
  use.hero.AddWeapon(FreshWeapon("Sword"));
}

// Chests count here, so a chest among the first two is turned into a weapon as well.
void HalfOrc(AbilityUse& use) {
  for (Card* card : FirstTwo(EnemyCards(true))) {
    if (use.encounters != nullptr) {
      use.encounters->CreateWeapon(*card);
    }
  }
}

void Wizard(AbilityUse&) {
  // Each upgrade adds one point: with 3 upgrades every enemy listed is dealt 5.
  const int damage = 2 + UserSettingsRepository::Instance().GetUpgradesForHero("Wizard");
  for (Card* card : EnemyCards()) {
    EffectManager::Instance().PlaySlashFireEffect(card->GetNode().WorldPosition().XY());
    EnemyOn(*card).TakeDamage(damage);
  }
}

void Rogue(AbilityUse& use) {
  for (Card* card : FirstTwo(EnemyCards())) {
    if (use.encounters != nullptr) {
      use.encounters->CreateChest(*card);
    }
  }
}

void Necromancer(AbilityUse& use) {
  const std::vector<Card*> hit = EnemyCards();
  for (Card* card : hit) {
    EnemyOn(*card).TakeDamage(2);
  }
  // Healing follows the number of enemies struck, not the health they lost: three enemies give 6,
  // even if one had a single point left.
  use.hero.Heal(2 * static_cast<int>(hit.size()));
}

void DeathKnight(AbilityUse& use) {
  const std::vector<Card*> hit = EnemyCards();
  for (Card* card : hit) {
    EnemyOn(*card).TakeDamage(1);
  }
  WeaponData halberd = FreshWeapon("Silver halberd");
  // Raises the local copy by one for each enemy struck, so four enemies add 4 to this halberd and
  // the catalogue's own entry keeps its value.
  halberd.value += static_cast<int>(hit.size());
  use.hero.AddWeapon(halberd);
}

void DuckyDuck(AbilityUse& use) {
  if (Card* card = use.hero.GetCard()) {
    card->PlayEffect("shake");
  }
  use.hero.Heal(use.hero.MaxHealth);
  use.hero.Immortal(true);
}

void BloodyClown(AbilityUse& use) {
  // Integer division rounds down, so the loss stays below any positive health. At 9 health the
  // loss is 4 and each enemy is dealt 8; at 1 health both are 0.
  const int loss = use.hero.Health / 2;
  use.hero.TakeDamage(loss);
  for (Card* card : EnemyCards()) {
    EnemyOn(*card).TakeDamage(2 * loss);
  }
}

void LordShrekio(AbilityUse& use) {
  for (Card* card : EnemyCards()) {
    Enemy& enemy = EnemyOn(*card);
    // An enemy already beaten (its loot still on the way) must not be brought back to 1.
    enemy.TakeDamage(std::max(0, enemy.Health - 1));
  }
  use.hero.AddWeapon(FreshWeapon("Mace"));
}

void Zumbi(AbilityUse& use) {
  const std::vector<Card*> enemies = EnemyCards();
  if (enemies.empty()) {
    return;
  }
  Enemy& first = EnemyOn(*enemies.front());
  // Read before the blow, because the hero is healed by what the enemy had, and TakeDamage changes
  // that number.
  const int health = first.Health;
  first.TakeDamage(health);
  use.hero.Heal(health);
}

// Strengthens the weapon in hand: a damage of 5 becomes 13 with an "Axe" and 11 with another
// weapon. Below 1 damage nothing happens, and the weapon's name is not read.
void Moradin(AbilityUse& use) {
  if (use.hero.Damage() < 1) {
    return;
  }
  const int rise = use.hero.Weapon->name == "Axe" ? 8 : 6;
  use.hero.SetDamage(use.hero.Damage() + rise);
}

void AngryMan(AbilityUse& use) {
  AreaDamage(use.hero, 5);
  use.hero.AddWeapon(FreshWeapon("Gold Sword"));
  use.hero.Heal(3);
}

void HungryHofman(AbilityUse& use) {
  for (Card* card : FirstTwo(EnemyCards())) {
    if (use.encounters != nullptr) {
      // Looks in the whole catalogue, so "Rats" can appear even if the player has not unlocked
      // them.
      use.encounters->CreateEnemyNormalList(*card, "Rats");
    }
  }
}

struct NamedAbility {
  std::string_view hero;
  void (*apply)(AbilityUse&);
};

// Tested in this order; the first name that matches applies.
constexpr NamedAbility kAbilities[] = {
    {"Knight", Knight},
    {"HalfOrc", HalfOrc},
    {"Wizard", Wizard},
    {"Rogue", Rogue},
    {"Necromancer", Necromancer},
    {"Death Knight", DeathKnight},
    {"Ducky Duck", DuckyDuck},
    {"Bloody Clown", BloodyClown},
    {"Lord Shrekio", LordShrekio},
    {"Zumbi", Zumbi},
    {"Moradin", Moradin},
    {"Angry man", AngryMan},
    {"Hungry Hofman", HungryHofman},
};

const NamedAbility* AbilityOf(std::string_view hero) {
  const auto ability = std::find_if(std::begin(kAbilities), std::end(kAbilities),
                                    [hero](const NamedAbility& a) { return a.hero == hero; });
  return ability != std::end(kAbilities) ? ability : nullptr;
}

void SetShown(engine::Node* node, bool shown) {
  if (node != nullptr) {
    node->SetActive(shown);
  }
}

}  // namespace

void HeroAbilities::Awake() {
  // A hero the content adds without an ability written for it would get a button that does
  // nothing; the catalogue is checked as the board comes up so the fault shows in the log.
  const HeroRepository* heroes = HeroRepository::TryInstance();
  if (heroes == nullptr) {
    return;
  }
  for (const HeroRecord& hero : heroes->Heroes) {
    if (hero != nullptr && AbilityOf(hero->name) == nullptr) {
      engine::Log::Warning("The hero \"" + hero->name +
                           "\" of the hero file has no ability: its ability button does nothing");
    }
  }
}

void HeroAbilities::OpenAbilityPanel() {
  SetShown(abilityPanel, true);
  CheckButtonAbility();
}

void HeroAbilities::CheckButtonAbility() {
  MapManager& manager = MapManager::Instance();
  manager.ChangeReading(true);
  const auto* videos = GetRuntime().Services().TryGet<RewardedVideoService>();
  const bool videoReady = videos != nullptr && videos->IsReady(RewardedVideoButton::placement);
  const bool offerVideo = videoReady && manager.couldDownAd == 0;
  SetShown(useAbility, !offerVideo);
  SetShown(buttonVideo, offerVideo);
}

void HeroAbilities::UseVideoOrAbility() {
  MapManager& manager = MapManager::Instance();
  // The first of the video's two decrements: UseHability makes the second, on purpose.
  manager.SpendVideoCounter();
  UseHability();
}

void HeroAbilities::UseHability() {
  MapManager& manager = MapManager::Instance();
  AbilityUse use{manager.GetHero(), GetScene().FindComponent<EncounterFlow>()};
  // An ability that cannot finish (a weapon missing from the catalogue) is abandoned, but the
  // use still counts: the cooldown restarts, the panel closes and the flag drops as usual.
  TryStep("The hero's ability", [&use] {
    if (const NamedAbility* ability = AbilityOf(use.hero.Name)) {
      ability->apply(use);
    }
  });

  manager.SpendVideoCounter();
  manager.RestartAbilityCooldown();
  if (use.encounters != nullptr) {
    TryStep("The check after an ability", [&use] { use.encounters->TestAliveEnemies(); });
  }
  manager.ChangeReading(false);
  manager.CouldDownBusy(kBusyAfterUseSeconds);
  SetShown(abilityPanel, false);
}

}  // namespace torchward
