/*
 * Shows one catalogue entry at a time and unlocks it for coins. `bottonPressed` picks the mode,
 * and each mode keeps its own position in its repository's list. Next and Back move the position,
 * then ChangeEnemy or ChangeWeapon looks the entry up, writes its texts and picture and sets the
 * lock from the profile's bought lists. A successful purchase goes through the same two methods,
 * so they are the one path by which the page is redrawn.
 */
#include "screens/bestiary/bestiary_ui.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "content/enemy_repository.h"
#include "content/weapon_repository.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "profile/coin_manager.h"
#include "profile/progression_purchases.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"
#include "screens/widgets/screen_nodes.h"
#include "screens/widgets/screen_palette.h"

namespace torchward {
namespace {

using screen_nodes::RefTo;

constexpr const char* kChest = "Chest";

constexpr LanguageWord kLevel{"Level: ", "Nivel: "};
constexpr LanguageWord kHealth{"Health: ", "Salud: "};
constexpr LanguageWord kDamage{"Damage: ", "Daño: "};
constexpr LanguageWord kBuy{"Buy ", "Comprar "};

bool Holds(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The top of a deviance range; a record without one reads as no spread. Wide enough for any
// content number.
std::int64_t RangeTop(std::int32_t base, const std::vector<std::int32_t>& deviance) {
  // A base of 10 with a deviance of {2, 5} gives 15; the first number is not used here.
  return std::int64_t{base} + (deviance.size() > 1 ? deviance[1] : 0);
}

// There is no range check here, so callers must test `index` against the list first.
bool IsChest(const std::vector<EnemyRecord>& enemies, int index) {
  return enemies[static_cast<std::size_t>(index)]->name == kChest;
}

ProgressionPurchases Purchases() {
  return {CoinManager::Instance(), UserSettingsRepository::Instance()};
}

// A text about the catalogue's entry at `index`, read again in the language the catalogue has
// when the text is written.
template <class Repository, class Record, class Data>
ScreenWord AboutEntry(std::vector<Record> Repository::*catalogue, std::size_t index,
                      std::string (*text)(const Data& entry, int language)) {
  // The word keeps the position, not a pointer to the entry, so it reads whatever the catalogue
  // holds when it is written. A position past the end gives an empty text.
  return ScreenWord([catalogue, index, text](int language) {
    const std::vector<Record>& entries = Repository::Instance().*catalogue;
    return index < entries.size() ? text(*entries[index], language) : std::string();
  });
}

// The name is the same in both languages; the unnamed parameter is there to fit the function
// pointer AboutEntry takes.
std::string EnemyTitle(const EnemyData& enemy, int) {
  return "<color=black>" + enemy.name;
}

// Tiers count from 0 but are shown from 1, so tier 0 reads "Level: 1"; widening before the
// addition keeps the largest tier from overflowing. Health 20 with a deviance of {0, 5} reads "20
// - 25".
std::string EnemyPage(const EnemyData& enemy, int language) {
  return std::string("</color></b></u>\n<b><color=purple>") + InLanguage(kLevel, language) +
         "</color></b>" + std::to_string(std::int64_t{enemy.tier} + 1) + "\n<b><color=red>" +
         InLanguage(kHealth, language) + "</color></b>" + std::to_string(enemy.health) + " - " +
         std::to_string(RangeTop(enemy.health, enemy.healthDeviance)) + "\n" + enemy.description;
}

std::string WeaponTitle(const WeaponData& weapon, int) {
  return "<color=black>" + weapon.name;
}

std::string WeaponPage(const WeaponData& weapon, int language) {
  return std::string("</color></b></u>\n<b><color=red>") + InLanguage(kDamage, language) +
         "</color></b>" + std::to_string(weapon.value) + " - " +
         std::to_string(RangeTop(weapon.value, weapon.valueDeviance)) + "\n" + weapon.description;
}

}  // namespace

// The layout's pointers are read only here. From then on the controls are held by weak references,
// which is why the methods test Get() before using one.
BestiaryUI::BestiaryUI(const Layout& layout)
    : name(RefTo(layout.name)),
      description(RefTo(layout.description)),
      _enemyWeaponImage(RefTo(layout.enemyWeaponImage)),
      lockAndPrice(RefTo(layout.lockAndPrice)),
      priceOfNewContent(RefTo(layout.priceOfNewContent)),
      buyNewContentButton(RefTo(layout.buyNewContentButton)) {}

// With 6 enemies and 5 weapons both positions start at 4. A list too short gives a negative
// position, which ShownEnemy and ShownWeapon turn into null.
void BestiaryUI::Awake() {
  _enemyPrecedence = static_cast<std::int32_t>(EnemyRepository::Instance().Enemies.size()) - 2;
  _weaponPrecedence = static_cast<std::int32_t>(WeaponRepository::Instance().Weapons.size()) - 1;
  ChangeEnemy();
}

// Only the colour changes: a press on a button in the spent colour still reaches BuyEnemyOrWeapon,
// where the unlock call decides.
void BestiaryUI::Update() {
  const int price = ShownPrice();
  const bool affordable = Purchases().CanAfford(price, ProgressionPurchases::Currency::kCoins);
  if (engine::Button* buy = buyNewContentButton.Get()) {
    if (auto* image = buy->GetNode().GetComponent<engine::Image>()) {
      image->SetColor(affordable ? palette::kButton : palette::kSpentButton);
    }
  }
}

// The clamp to -1 makes the first step land on 0 or later, so no negative index is read. With 5
// entries and the chest at 4, a step from 3 passes over 4, reaches the end and wraps to 0. An
// empty list also gives 0.
int BestiaryUI::NextEnemyIndex(int index, const std::vector<EnemyRecord>& enemies) {
  const int count = static_cast<int>(enemies.size());
  index = std::max(index, -1);
  do {
    ++index;
    if (index >= count) {
      return 0;
    }
  } while (IsChest(enemies, index));
  return index;
}

// The clamp to the count makes the first step land inside the list. With 5 entries a step back
// from 0 gives 3, the last but one. Lists of one or none give a negative position, which
// ShownEnemy answers with null.
int BestiaryUI::BackEnemyIndex(int index, const std::vector<EnemyRecord>& enemies) {
  const int count = static_cast<int>(enemies.size());
  index = std::min(index, count);
  do {
    --index;
    if (index < 0) {
      return count - 2;
    }
  } while (IsChest(enemies, index));
  return index;
}

// With 3 weapons, 2 steps to 0. An empty list gives 0 here and -1 in BackWeaponIndex, and
// ShownWeapon returns null for both.
int BestiaryUI::NextWeaponIndex(int index, int weaponCount) {
  return index + 1 >= weaponCount ? 0 : index + 1;
}

int BestiaryUI::BackWeaponIndex(int index, int weaponCount) {
  return index - 1 < 0 ? weaponCount - 1 : index - 1;
}

// The sign is tested before the cast, which would turn a negative position into a huge one. The
// repository's record owns the entry, so use the pointer at once and do not store it.
const EnemyData* BestiaryUI::ShownEnemy() const {
  const std::vector<EnemyRecord>& enemies = EnemyRepository::Instance().Enemies;
  if (_enemyPrecedence < 0 || static_cast<std::size_t>(_enemyPrecedence) >= enemies.size()) {
    return nullptr;
  }
  return enemies[static_cast<std::size_t>(_enemyPrecedence)].get();
}

const WeaponData* BestiaryUI::ShownWeapon() const {
  const std::vector<WeaponRecord>& weapons = WeaponRepository::Instance().Weapons;
  if (_weaponPrecedence < 0 || static_cast<std::size_t>(_weaponPrecedence) >= weapons.size()) {
    return nullptr;
  }
  return weapons[static_cast<std::size_t>(_weaponPrecedence)].get();
}

// The texts come from `_enemyPrecedence` and the picture from `enemy`, so the caller must pass the
// entry at that position or the two will not match.
void BestiaryUI::InitEnemyData(const EnemyData& enemy) {
  const auto index = static_cast<std::size_t>(_enemyPrecedence);
  ShowWord(name, AboutEntry(&EnemyRepository::Enemies, index, &EnemyTitle));
  ShowWord(description, AboutEntry(&EnemyRepository::Enemies, index, &EnemyPage));
  if (engine::Image* picture = _enemyWeaponImage.Get()) {
    picture->SetSprite(enemy.sprite);
  }
}

void BestiaryUI::InitWeaponData(const WeaponData& weapon) {
  const auto index = static_cast<std::size_t>(_weaponPrecedence);
  ShowWord(name, AboutEntry(&WeaponRepository::Weapons, index, &WeaponTitle));
  ShowWord(description, AboutEntry(&WeaponRepository::Weapons, index, &WeaponPage));
  if (engine::Image* picture = _enemyWeaponImage.Get()) {
    picture->SetSprite(weapon.sprite);
  }
}

// The price is captured by value and the language applied when the word is written: 500 reads "Buy
// 500" or "Comprar 500".
void BestiaryUI::ShowLock(bool unlocked, int price) {
  engine::Node* lock = lockAndPrice.Get();
  if (lock == nullptr) {
    return;
  }
  lock->SetActive(!unlocked);
  if (!unlocked) {
    ShowWord(priceOfNewContent, ScreenWord([price](int language) {
               return InLanguage(kBuy, language) + std::to_string(price);
             }));
  }
}

// The mode is set before the lookup, so Next, Back and ShownPrice follow the chosen tab even when
// it has no entry to show.
void BestiaryUI::ChangeEnemy() {
  bottonPressed = kEnemies;
  const EnemyData* enemy = ShownEnemy();
  if (enemy == nullptr) {
    engine::Log::Error("The bestiary has no enemy at " + std::to_string(_enemyPrecedence));
    return;
  }
  // The chest has no page of its own: the book keeps what it showed.
  if (enemy->name != kChest) {
    InitEnemyData(*enemy);
  }
  ShowLock(Holds(UserSettingsRepository::Instance().UserData.enemiesBought, enemy->name),
           enemy->price);
}

// The enemy position is left alone, so going back to that tab finds the same enemy.
void BestiaryUI::ChangeWeapon() {
  bottonPressed = kWeapons;
  const WeaponData* weapon = ShownWeapon();
  if (weapon == nullptr) {
    engine::Log::Error("The bestiary has no weapon at " + std::to_string(_weaponPrecedence));
    return;
  }
  InitWeaponData(*weapon);
  ShowLock(Holds(UserSettingsRepository::Instance().UserData.weaponsBought, weapon->name),
           weapon->price);
}

void BestiaryUI::Next() {
  if (bottonPressed == kWeapons) {
    _weaponPrecedence = NextWeaponIndex(
        _weaponPrecedence, static_cast<int>(WeaponRepository::Instance().Weapons.size()));
    ChangeWeapon();
  } else if (bottonPressed == kEnemies) {
    _enemyPrecedence = NextEnemyIndex(_enemyPrecedence, EnemyRepository::Instance().Enemies);
    ChangeEnemy();
  }
}

void BestiaryUI::Back() {
  if (bottonPressed == kWeapons) {
    _weaponPrecedence = BackWeaponIndex(
        _weaponPrecedence, static_cast<int>(WeaponRepository::Instance().Weapons.size()));
    ChangeWeapon();
  } else if (bottonPressed == kEnemies) {
    _enemyPrecedence = BackEnemyIndex(_enemyPrecedence, EnemyRepository::Instance().Enemies);
    ChangeEnemy();
  }
}

// After a successful unlock the page is shown again so that ShowLock reads the bought list afresh;
// a refused one leaves the page as it was.
void BestiaryUI::BuyEnemyOrWeapon() {
  if (bottonPressed == kWeapons) {
    if (const WeaponData* weapon = ShownWeapon();
        weapon != nullptr && Purchases().UnlockWeapon(weapon->name, weapon->price)) {
      ChangeWeapon();
    }
  } else if (bottonPressed == kEnemies) {
    if (const EnemyData* enemy = ShownEnemy();
        enemy != nullptr && Purchases().UnlockEnemy(enemy->name, enemy->price)) {
      ChangeEnemy();
    }
  }
}

int BestiaryUI::ShownPrice() const {
  if (bottonPressed == kWeapons) {
    const WeaponData* weapon = ShownWeapon();
    return weapon != nullptr ? weapon->price : 0;
  }
  const EnemyData* enemy = ShownEnemy();
  return enemy != nullptr ? enemy->price : 0;
}

// "locked" is read from the lock group's own active flag, not from the profile, so it reports what
// the screen shows. With no entry, the name is empty and the price 0.
std::string BestiaryUI::ScreenStateJson() const {
  std::string entry;
  if (bottonPressed == kWeapons) {
    if (const WeaponData* weapon = ShownWeapon()) {
      entry = weapon->name;
    }
  } else if (const EnemyData* enemy = ShownEnemy()) {
    entry = enemy->name;
  }
  const engine::Node* lock = lockAndPrice.Get();
  const nlohmann::json state = {{"mode", bottonPressed == kWeapons ? "weapons" : "enemies"},
                                {"entry", entry},
                                {"locked", lock != nullptr && lock->ActiveSelf()},
                                {"price", ShownPrice()}};
  return state.dump();
}

}  // namespace torchward
