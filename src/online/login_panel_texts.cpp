/*
 * Carries the account's messages to the bound panels, labels and hooks, and writes nothing where
 * the target is missing. Panels and labels are fetched from their weak references at each use,
 * while hooks run only when the menu is open and the function is set. The version banner alone
 * keeps state: its word and the backend's problem text, from which RefreshWords picks what to
 * write in the current language.
 */
#include "online/login_panel_texts.h"

#include "content/content_selection.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/backend_link.h"
#include "online/login_menu_bindings.h"
#include "online/playfab_messages.h"
#include "profile/user_settings_repository.h"

namespace torchward {

namespace {

int Language() {
  return UserSettingsRepository::Instance().UserData.language;
}

void SetShown(const engine::WeakRef<engine::Node>& panel, bool shown) {
  if (engine::Node* node = panel.Get()) {
    node->SetActive(shown);
  }
}

bool Shown(const engine::WeakRef<engine::Node>& panel) {
  const engine::Node* node = panel.Get();
  return node != nullptr && node->ActiveInHierarchy();
}

}  // namespace

void LoginPanelTexts::SetVersionText(LanguageWord word) {
  versionWord_ = word;
  RefreshWords();
}

void LoginPanelTexts::ShowVersionProblem(const std::string& problem) {
  ShowVersionPanel(true);
  // Stored before the word, because SetVersionText redraws at once: the other way round the banner
  // would show the previous problem, or nothing the first time.
  versionProblem_ = problem;
  SetVersionText(account_words::kVersionProblem);
}

void LoginPanelTexts::ShowVersionPanel(bool shown) {
  SetShown(menu_.panelVersion, shown);
}

void LoginPanelTexts::ShowNamePanel(bool shown) {
  SetShown(menu_.panelName, shown);
}

void LoginPanelTexts::ShowInfo(const std::string& text) {
  SetShown(menu_.panelInfo, true);
  if (engine::Label* label = menu_.info.Get()) {
    label->SetText(text);
  }
}

void LoginPanelTexts::ShowDailyReward() {
  SetShown(menu_.dailyReward, true);
}

std::string LoginPanelTexts::TypedName() const {
  const engine::InputField* field = menu_.playerName.Get();
  return field != nullptr ? field->Text() : std::string();
}

void LoginPanelTexts::RefreshVideoCounter() const {
  if (link_.MenuIsOpen() && menu_.menuInit) {
    menu_.menuInit();
  }
}

void LoginPanelTexts::WritePopUp(const std::string& text) const {
  if (link_.MenuIsOpen() && menu_.writePopUpPanel) {
    menu_.writePopUpPanel(text);
  }
}

void LoginPanelTexts::WriteAccountPanel(const std::string& text) const {
  if (link_.MenuIsOpen() && menu_.writeAccountPanel) {
    menu_.writeAccountPanel(text);
  }
}

void LoginPanelTexts::CloseAccountForms() const {
  if (link_.MenuIsOpen() && menu_.closeIfRegistered) {
    menu_.closeIfRegistered();
  }
}

void LoginPanelTexts::ShowRefusal(const PlayFabError& error) const {
  if (!link_.MenuIsOpen() || !menu_.writePopUpPanel) {
    return;
  }
  if (const std::optional<std::string> message = MessageForPlayer(error, Language())) {
    menu_.writePopUpPanel(*message);
  }
}

void LoginPanelTexts::RefreshWords() {
  const int language = Language();
  const bool problem = versionWord_.english == nullptr;
  // Runs on each refresh while the problem word is held, so a change of language can log it again,
  // even with no label bound.
  if (problem && SpeaksSpanish(language)) {
    // The Spanish game shows its own words for the backend's English.
    engine::Log::Plain("Version problem: " + versionProblem_);
  }
  if (engine::Label* label = menu_.panelVersionText.Get()) {
    // Outside Spanish the word with no English gives way to versionProblem_, so InLanguage is not
    // asked for its null text; kVersionOk goes through InLanguage in either language.
    label->SetText(problem && !SpeaksSpanish(language) ? versionProblem_
                                                       : InLanguage(versionWord_, language));
  }
}

std::optional<std::string> LoginPanelTexts::VersionPanelText() const {
  // No value means the panel is not showing; an empty string means it shows but its label is
  // missing or blank.
  if (!Shown(menu_.panelVersion)) {
    return std::nullopt;
  }
  const engine::Label* label = menu_.panelVersionText.Get();
  return label != nullptr ? label->Text() : std::string();
}

bool LoginPanelTexts::NamePanelShown() const {
  return Shown(menu_.panelName);
}

}  // namespace torchward
