#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/life_token.h"
#include "screens/menu/rating_prompt_engine.h"

namespace torchward::engine {
class Node;
class Prefs;
}  // namespace torchward::engine

namespace torchward {

// The app-rating prompt: our own small dialog on the menu ("RatingPrompt", with "RateNow",
// "RateLater" and "RateNever"). It keeps the app starts and the player's answer in the prefs
// (engine::Prefs), counts the finished runs in the run history, and shows itself only when
// RatingPromptEngine says so. Without a preference store it never shows.
class RatingPrompt : public engine::Component {
 public:
  static constexpr const char* kAppStartsKey = "RatingAppStarts";
  static constexpr const char* kAnswerKey = "RatingAnswer";
  static constexpr const char* kShownAtStartKey = "RatingShownAtStart";

  explicit RatingPrompt(engine::Node* panel);

  // Counts the app start the first time it is asked in this runtime, then shows the panel when
  // it is due. onClose runs when the player answers.
  void ShowIfDue(std::function<void()> onClose);

  void RateNow();
  void RateLater();
  void RateNever();

  // What the prefs and the run history remember.
  static RatingHistory ReadHistory(const engine::Prefs& prefs);

 private:
  engine::Prefs* PrefsOrNone() const;
  void Answer(const std::string& answer);

  engine::WeakRef<engine::Node> panel_;
  std::function<void()> onClose_;
};

}  // namespace torchward
