/*
 * Loads the player's profile at start-up, holds it in memory and writes it back after changes.
 * Awake tries the profile file or the older JSON file, falls back to a fresh profile, then moves
 * the password out, repairs gaps and fills the catalogues, in that order. Upgrades and purchases
 * change the shared UserData and end in Save, which writes the file and then tells the listener,
 * if there is one.
 */
#include "profile/user_settings_repository.h"

#include <algorithm>

#include "content/enemy_repository.h"
#include "content/hero_repository.h"
#include "content/weapon_repository.h"
#include "engine/credential_store.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "profile/profile_events.h"
#include "profile/user_data_json.h"

namespace torchward {

torchward::UserData ParsePersistentRecord(std::string_view text, const torchward::UserData*) {
  return UserDataFromJson(text);
}

std::vector<std::string> UserSettingsRepository::DefaultEnemies() {
  return {"Cakky", "Goblin", "Snaky", "Snukka", "Candle", "Vampire", "Chest", "Tree eyed demon"};
}

std::vector<std::string> UserSettingsRepository::DefaultWeapons() {
  return {"Sword",          "Axe",       "Dagger",       "Maze",        "Gold Sword",
          "Vampiric Sword", "Red Staff", "Baton Spikes", "Heavy sword", "Big Hammer"};
}

torchward::UserData UserSettingsRepository::FreshProfile() {
  torchward::UserData fresh;
  fresh.username = "";
  fresh.password = "";
  fresh.email = "";
  fresh.language = -1;
  fresh.currentHero = "Knight";
  fresh.heroUpgrades = {{"Knight", 0}};
  fresh.enemiesBought = DefaultEnemies();
  fresh.weaponsBought = DefaultWeapons();
  return fresh;
}

void UserSettingsRepository::Awake() {
  _baseRepo = BaseRepository<torchward::UserData>();
  file_.emplace(engine::Paths::DataDirectory());
  // The JSON file is read only when there is no profile file. A profile file that exists but does
  // not load leaves loaded_ false and so leads to a fresh profile.
  if (file_->Exists()) {
    UserLoadData();
  } else {
    std::optional<torchward::UserData> stored = _baseRepo.GetPersistentData("/userData.json");
    if (stored) {
      UserData = std::move(*stored);
      loaded_ = true;
    }
  }
  // Taken before the fresh branch sets loaded_, which would hide that nothing was loaded. A
  // profile restored from its backup counts as a new start too.
  const bool startedAnew = !loaded_ || file_->RestoredFromBackup();
  if (!loaded_) {
    engine::Log::Plain("Saving fresh data");
    UserData = FreshProfile();
    loaded_ = true;
    Save();
  }
  // Must come before Repair, which empties all three account strings when one is absent and would
  // lose a password not yet moved.
  MovePasswordToCredentialStore();
  Repair();
  if (const ProfileEvents* events = CurrentProfileEvents();
      startedAnew && events && events->startedAnew) {
    events->startedAnew();
  }
  FillDataRepositories();
}

void UserSettingsRepository::UserLoadData() {
  if (!file_ || !file_->Exists()) {
    return;
  }
  if (std::optional<torchward::UserData> profile = file_->Load()) {
    UserData = std::move(*profile);
    loaded_ = true;
  }
}

void UserSettingsRepository::MovePasswordToCredentialStore() {
  if (!UserData.password || UserData.password->empty()) {
    return;
  }
  auto* store = GetRuntime().Services().TryGet<engine::CredentialStore>();
  if (store == nullptr || !store->Set(kPasswordKey, *UserData.password)) {
    // Without a store the password cannot be kept; it still never stays in the profile.
    engine::Log::Error("The account password could not be stored safely; it is dropped");
  }
  // An empty string, not an absent one: Repair takes an absent password as a broken account and
  // would empty the username and email too.
  UserData.password = std::string();
  if (file_ && file_->Exists()) {
    file_->SaveScrubbed(UserData);
  }
}

void UserSettingsRepository::Repair() {
  // 0 and every negative value become -1, while 2, for example, stays 2.
  if (UserData.language <= 0) {
    UserData.language = -1;
  }
  // The three stand or fall together: a profile with a username but no email ends with all three
  // empty. Like the other repairs, this stays in memory until the next Save.
  if (!UserData.username || !UserData.password || !UserData.email) {
    UserData.username = "";
    UserData.password = "";
    UserData.email = "";
  }
  if (UserData.weaponsBought.empty()) {
    UserData.weaponsBought = DefaultWeapons();
  }
  if (UserData.enemiesBought.empty()) {
    UserData.enemiesBought = DefaultEnemies();
  }
}

void UserSettingsRepository::Save() {
  if (file_) {
    file_->Save(UserData);
  }
  if (const ProfileEvents* events = CurrentProfileEvents(); events && events->saved) {
    events->saved();
  }
}

bool UserSettingsRepository::StringToLocalUserData(const std::string& userDataPlayfab) {
  try {
    // Parsed into a separate record first, so a throw leaves UserData as it was. Saving the new
    // profile and refilling the catalogues are left to the caller.
    torchward::UserData replacement = UserDataFromJson(userDataPlayfab);
    replacement.password = std::string();
    UserData = std::move(replacement);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The profile copy cannot be read: ") + error.what());
    return false;
  }
}

std::string UserSettingsRepository::UserDataToString() const {
  return UserDataToJson(UserData);
}

void UserSettingsRepository::FillDataRepositories() {
  WeaponRepository::Instance().FillWeaponsPlayerList();
  HeroRepository::Instance().FillHeroList();
  EnemyRepository::Instance().FillEnemiesPlayerList();
}

int UserSettingsRepository::GetUpgradesForHero(const std::string& name) const {
  for (const HeroUpgrades& entry : UserData.heroUpgrades) {
    if (entry.heroName == name) {
      return entry.upgradeLevel;
    }
  }
  return 0;
}

void UserSettingsRepository::Upgrade(const std::string& name) {
  engine::Log::Plain("Upgrading " + name);
  auto entry = std::find_if(UserData.heroUpgrades.begin(), UserData.heroUpgrades.end(),
                            [&name](const HeroUpgrades& e) { return e.heroName == name; });
  if (entry != UserData.heroUpgrades.end()) {
    ++entry->upgradeLevel;
  } else {
    // A hero not in the list enters it at level 1. The fresh profile's Knight, listed at 0,
    // reaches 1 through the branch above.
    UserData.heroUpgrades.push_back({name, 1});
  }
  Save();
}

// Adds a name only when the list lacks it. The callers save either way, so a repeated purchase
// still writes the file and announces a save.
void UserSettingsRepository::BuyInto(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) != list.end()) {
    engine::Log::Plain("ya lo tienes");
    return;
  }
  list.push_back(name);
}

void UserSettingsRepository::BuyWeapon(const std::string& name) {
  BuyInto(UserData.weaponsBought, name);
  Save();
}

void UserSettingsRepository::BuyEnemy(const std::string& name) {
  BuyInto(UserData.enemiesBought, name);
  Save();
}

}  // namespace torchward
