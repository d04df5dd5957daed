#pragma once

// Every screen and panel the game shows, as views the driver opens one at a time on a fresh
// app start, and the texts each view shows by the path of their nodes.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/screen_tour.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/menu/rating_prompt_engine.h"

namespace torchward::testing {

using Json = nlohmann::json;
// Each shown label's text by the path of node names from the scene's root, in scene order.
using ShownTexts = std::map<std::string, std::vector<std::string>>;

inline std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) {
    path = up->Name() + "/" + path;
  }
  return path;
}

// Texts both languages write alike: the languages' own names, the language choice's title in
// both (shown before either is chosen), and what the walks type.
inline const std::set<std::string> kSameInBoth = {
    "OK",  "Torchward",      "English", "Español", "Choose your language", "Elige tu idioma",
    "ann", "ann@example.com"};

// Two letters or more: a word, or an abbreviation such as "n/a"; not a number or a mark.
inline bool HasWord(const std::string& text) {
  return std::count_if(text.begin(), text.end(), [](char c) {
           return std::isalpha(static_cast<unsigned char>(c)) != 0;
         }) >= 2;
}

inline void CollectStrings(const Json& value, std::set<std::string>& into) {
  if (value.is_string()) {
    into.insert(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const Json& member : value) {
      CollectStrings(member, into);
    }
  }
}

// The text without its rich-text tags and a leading amount ("1 Spear", "<color=black>Axe").
inline std::string Bare(const std::string& text) {
  std::string bare;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
    } else if (!inTag) {
      bare += c;
    }
  }
  const std::size_t start = bare.find_first_not_of("0123456789 ");
  return start == std::string::npos ? "" : bare.substr(start);
}

// A view of the game: the profile members set before its scene opens, and the lines that
// open the view once the scene shows.
struct View {
  const char* name;
  const char* shows;  // a node the view must show
  std::vector<std::string> profile;
  const char* scene;
  std::vector<std::string> lines;
  bool ratingDue = false;  // the app starts and finished runs after which the game asks for one
};

inline const std::vector<View>& Views() {
  const std::vector<std::string> unnamed = {"registeredPlayfabName false"};
  // A first start: the menu is built before the player chooses the language.
  const std::vector<std::string> firstStart = {"registeredPlayfabName false", "language -1"};
  static const std::vector<View> views = {
      {"menu", "PlayGame", {}, "Menu", {}},
      {"name panel", "panelInfo", unnamed, "Menu", {"press EscValidateName"}},
      {"name panel after the language choice",
       "panelInfo",
       firstStart,
       "Menu",
       {"press SelectLanguage{language}", "press EscValidateName"}},
      {"options", "panelOptions", {}, "Menu", {"press OpenOptions"}},
      {"sign-in form", "loginUI", {}, "Menu", {"press OpenOptions", "press OpenLogin"}},
      {"account form", "registerUI", {}, "Menu", {"press OpenOptions", "press OpenRegister"}},
      {"recovery form", "RecoveryUI", {}, "Menu", {"press OpenOptions", "press OpenRecovery"}},
      {"passwords differ",
       "panelInfoWithOK",
       {},
       "Menu",
       {"press OpenOptions", "press OpenRegister", "type passwordR secret1",
        "type repasswordR secret2", "press Register"}},
      {"recovery answer",
       "panelInfoWithOK",
       {},
       "Menu",
       {"press OpenOptions", "press OpenRecovery", "type emailRecovery ann@example.com",
        "press SendEmailToRecoverPassword", "frames 2"}},
      {"account added",
       "panelInfoWithOK",
       {},
       "Menu",
       {"press OpenOptions", "press OpenRegister", "type usernameR ann", "type passwordR secret1",
        "type repasswordR secret1", "type emailR ann@example.com", "press Register", "frames 2"}},
      {"daily rewards", "DailyRewards", {}, "Menu", {"press OpenDailyRewards", "frames 2"}},
      {"daily prize",
       "panelReward",
       {},
       "Menu",
       {"press OpenDailyRewards", "frames 2", "press ClaimPrize"}},
      {"daily prize after the language choice",
       "panelReward",
       firstStart,
       "Menu",
       {"press SelectLanguage{language}", "press OpenDailyRewards", "frames 2",
        "press ClaimPrize"}},
      {"daily countdown",
       "DailyRewardsOk",
       {},
       "Menu",
       {"press OpenDailyRewards", "frames 2", "press ClaimPrize", "frames 2", "press CloseReward"}},
      {"history", "panelHistory", {}, "Menu", {"press OpenHistory"}},
      {"leaderboards", "panelStatistics", {}, "Menu", {"press OpenStatistics", "frames 2"}},
      {"leaderboard advice",
       "buttonBuy",
       {},
       "Menu",
       {"press OpenStatistics", "frames 2", "press GetStatisticsWeekly"}},
      {"gem video", "MenuInfoPopup", {}, "Menu", {"wait 1", "press GainGems", "frames 4"}},
      {"tutorial", "DialogueBox", {"tutorialDone false"}, "Game", {}},
      {"run", "habilityButton", {}, "Game", {}},
      // "walks N": the hero walks onto an emptied neighbour N times.
      {"ability panel", "panelAbility", {}, "Game", {"walks 10", "press habilityButton"}},
      {"weapon choice",
       "panelChooseWeapon",
       {},
       "Game",
       {"hero weapon Sword 3", "deal 1 2 weapon Axe 5", "tap 1 2", "wait 1.5"}},
      {"give up", "panelGiveUp", {}, "Game", {"press GiveUp"}},
      {"game over", "DuplicateMoneyIfBonus", {"coinsLastRound 40"}, "GameOver", {}},
      {"heroes", "UpgradeHero", {}, "HeroSelect", {}},
      {"bestiary enemies", "ChangeWeapon", {}, "Bestiary", {}},
      {"bestiary weapons", "ChangeEnemy", {}, "Bestiary", {"press ChangeWeapon"}},
      // Last: these leave a finished run and a saved one behind.
      {"history of a run",
       "panelHistory",
       {},
       "Game",
       {"press GiveUp", "press StartDie", "wait 5", "scene Menu", "frames 3", "press OpenHistory"}},
      {"new run question",
       "panelNewRun",
       {},
       "Game",
       {"deal 1 2 empty", "tap 1 2", "wait 1.5", "scene Menu", "frames 3", "press PlayGame"}},
      {"rating prompt", "RatingPrompt", {}, "Menu", {}, true},
  };
  return views;
}

class ScreenViewsFixture : public ScreenTourFixture {
 protected:
  void SetUp() override {
    ScreenTourFixture::SetUp();
    // The version matches and daily videos are left, so that the gem video plays.
    game.api->titleData = {{"VersionAnd", "1.0"}};
    game.api->virtualCurrency = {{"GM", 0}, {"DV", 3}};
    // A board row of a player who never chose a name.
    game.api->leaderboard = {{"A", std::nullopt, 900, 0}};
  }

  // The hero walks onto an emptied neighbour `times` times.
  void Walk(int times) {
    for (int i = 0; i < times; ++i) {
      const Json pos = State()["hero"]["pos"];
      const int row = pos[0];
      const int column = pos[1] < 2 ? pos[1].get<int>() + 1 : 1;
      const std::string card = std::to_string(row) + " " + std::to_string(column);
      Run("deal " + card + " empty");
      Run("tap " + card);
      Run("wait 1.5");
    }
  }

  // The view in `language` on a player who has a name, has read the tutorial and owns a
  // little, as the texts shown when it is open.
  ShownTexts Open(const View& view, int language) {
    OpenView(view, language);
    return ShownNow();
  }

  void OpenView(const View& view, int language) {
    Run("profile language " + std::to_string(language));
    Run("profile registeredPlayfabName true");
    Run("profile tutorialDone true");
    prefs->DeleteAll();
    PlayFabLogin::ResetSharedValues();  // each view as at an app start
    game.credentials->Remove(UserSettingsRepository::kPasswordKey);
    if (view.ratingDue) {
      // The walk is one app start, counted by the views before.
      Remember(RatingPromptEngine::kMinAppStarts, RatingPromptEngine::kMinFinishedRuns);
    }
    for (const std::string& member : view.profile) {
      Run("profile " + member);
    }
    Run(std::string("scene ") + view.scene);
    Run("frames 3");
    for (std::string line : view.lines) {
      if (const std::size_t at = line.find("{language}"); at != std::string::npos) {
        line.replace(at, std::string("{language}").size(), std::to_string(language));
      }
      if (line.starts_with("walks ")) {
        Walk(std::stoi(line.substr(6)));
      } else {
        Run(line);
      }
    }
    Run("frames 1");
    EXPECT_NE(game.runtime.ActiveScene().FindByName(view.shows), nullptr)
        << view.shows << " is not shown in language " << language;
  }

  // The texts the active scene shows now, and those of its hidden nodes when asked.
  ShownTexts ShownNow(bool hiddenToo = false) {
    ShownTexts shown;
    for (const engine::Label* label :
         game.runtime.ActiveScene().FindComponents<engine::Label>(hiddenToo)) {
      if (!label->Text().empty()) {
        shown[PathOf(label->GetNode())].push_back(label->Text());
      }
    }
    return shown;
  }
};

}  // namespace torchward::testing
