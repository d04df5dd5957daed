/*
 * Writes a word into the label on the component's own node; without a label the word is still
 * kept, and only Awake takes the language from the profile.
 */
#include "screens/widgets/menu_text.h"

#include "engine/node.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"

namespace torchward {

void MenuText::Awake() {
  Refresh(UserSettingsRepository::Instance().UserData.language);
}

void MenuText::SetWord(MenuWord word, int language) {
  word_ = word;
  Refresh(language);
}

void MenuText::Refresh(int language) {
  if (auto* label = GetNode().GetComponent<engine::Label>()) {
    label->SetText(InLanguage(word_, language));
  }
}

}  // namespace torchward
