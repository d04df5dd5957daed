#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/base_repository.h"
#include "engine/singleton.h"
#include "profile/profile_file.h"
#include "profile/user_data.h"

namespace torchward {

// The profile holder: the one profile record of the current screen. Its creation step loads
// the profile (or makes and saves a fresh one), repairs it and fills the weapon, hero and
// enemy catalogues in the profile's language. Other components read and change `UserData`
// in place; a change lasts only through Save(), the one writer of the profile file.
class UserSettingsRepository : public engine::Singleton<UserSettingsRepository> {
 public:
  // The credential store entry that holds the backend account's password.
  static constexpr const char* kPasswordKey = "accountPassword";

  torchward::UserData UserData;

  // Writes the profile file and announces the save (the backend mirror pushes it).
  void Save();
  // Reads "/userData.bin" into UserData when the file exists (see ProfileFile for damage).
  void UserLoadData();
  // Replaces the profile with the one of the JSON form (its password emptied). Text that is
  // not a profile is logged and changes nothing: a bad copy from the backend must not wipe
  // the player's profile. Returns whether it replaced it.
  bool StringToLocalUserData(const std::string& userDataPlayfab);
  std::string UserDataToString() const;
  // Refills the weapon, hero and enemy catalogues, in this order, in the current language.
  void FillDataRepositories();

  int GetUpgradesForHero(const std::string& name) const;
  void Upgrade(const std::string& name);
  void BuyWeapon(const std::string& name);
  void BuyEnemy(const std::string& name);

  static torchward::UserData FreshProfile();
  static std::vector<std::string> DefaultEnemies();
  static std::vector<std::string> DefaultWeapons();

 protected:
  void Awake() override;

 private:
  void MovePasswordToCredentialStore();
  void Repair();
  static void BuyInto(std::vector<std::string>& list, const std::string& name);

  BaseRepository<torchward::UserData> _baseRepo;
  std::optional<ProfileFile> file_;
  bool loaded_ = false;
};

// How BaseRepository reads a profile stored as JSON (the legacy file).
torchward::UserData ParsePersistentRecord(std::string_view text, const torchward::UserData*);

}  // namespace torchward
