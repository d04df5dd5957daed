/*
 * Stores and saves the new language before the catalogues are filled again, and rewrites the texts
 * last, so that they are drawn from the refilled catalogues.
 */
#include "screens/widgets/language_switch.h"

#include "online/playfab_login.h"
#include "profile/screen_text.h"
#include "profile/user_settings_repository.h"

namespace torchward {

void SwitchLanguage(engine::Scene& scene, int language) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  holder.UserData.language = language;
  holder.Save();
  holder.FillDataRepositories();
  RefreshScreenTexts(scene);
  if (PlayFabLogin* login = PlayFabLogin::TryInstance()) {
    login->RefreshWords();
  }
}

}  // namespace torchward
