#pragma once

#include <optional>
#include <string>

#include "content/language_word.h"
#include "online/account_words.h"

namespace torchward {

class BackendLink;
struct LoginMenuBindings;
struct PlayFabError;

// What the backend account shows the player: the version banner, the name panel and its
// message box, the menu's pop-up and video counter, and the account panel's messages. It
// writes only to what the menu bound; on other screens nothing is bound and nothing shows.
// The menu's hooks are called only while the menu is the screen open.
class LoginPanelTexts {
 public:
  LoginPanelTexts(const LoginMenuBindings& menu, const BackendLink& link)
      : menu_(menu), link_(link) {}

  // The banner keeps its word, so that a language chosen while it shows rewrites it.
  void SetVersionText(LanguageWord word);
  // Shows the banner with the title data's own words for a version that does not match.
  void ShowVersionProblem(const std::string& problem);
  void ShowVersionPanel(bool shown);
  void ShowNamePanel(bool shown);
  // Shows the name panel's message box with `text`.
  void ShowInfo(const std::string& text);
  void ShowDailyReward();
  // The display name typed on the name panel; empty without one.
  std::string TypedName() const;

  // The menu's video counter reads the daily video count again.
  void RefreshVideoCounter() const;
  void WritePopUp(const std::string& text) const;
  void WriteAccountPanel(const std::string& text) const;
  void CloseAccountForms() const;
  // Shows the player the message the error's code calls for, if any.
  void ShowRefusal(const PlayFabError& error) const;

  // Writes the words it shows again, in the profile's language as it is now.
  void RefreshWords();
  // The version panel's text while it shows.
  std::optional<std::string> VersionPanelText() const;
  bool NamePanelShown() const;

 private:
  const LoginMenuBindings& menu_;
  const BackendLink& link_;
  // A word with no English stands for the title data's own problem text.
  LanguageWord versionWord_ = account_words::kCheckingVersion;
  std::string versionProblem_;
};

}  // namespace torchward
