/*
 * Answers each question from the profile holder at the moment it is asked and keeps no copy, so
 * changes to the profile show at once. The lists and the hero name are returned as references into
 * the holder's data and must not outlive it.
 */
#include "profile/profile_content_selection.h"

#include "profile/user_settings_repository.h"

namespace torchward {

int ProfileContentSelection::Language() const {
  return UserSettingsRepository::Instance().UserData.language;
}

const std::vector<std::string>& ProfileContentSelection::WeaponsBought() const {
  return UserSettingsRepository::Instance().UserData.weaponsBought;
}

const std::vector<std::string>& ProfileContentSelection::EnemiesBought() const {
  return UserSettingsRepository::Instance().UserData.enemiesBought;
}

const std::string& ProfileContentSelection::CurrentHero() const {
  return UserSettingsRepository::Instance().UserData.currentHero;
}

int ProfileContentSelection::UpgradeLevel(const std::string& heroName) const {
  return UserSettingsRepository::Instance().GetUpgradesForHero(heroName);
}

}  // namespace torchward
