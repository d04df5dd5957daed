#pragma once

#include <string>

namespace torchward {

// What the rating prompt remembers across app starts.
struct RatingHistory {
  int appStarts = 0;
  int finishedRuns = 0;
  // The player's last answer: "" (none yet), "later", "never" or "rated".
  std::string answer;
  // The app start the prompt was last shown in; 0 when it never was.
  int shownAtStart = 0;

  bool operator==(const RatingHistory&) const = default;
};

// When the game may ask the player to rate it: never in the first sessions (before the 4th app
// start and the 3rd finished run), at most once per app start, never again after "never" or a
// rating, and after "later" only once three more app starts have gone by.
class RatingPromptEngine {
 public:
  static constexpr int kMinAppStarts = 4;
  static constexpr int kMinFinishedRuns = 3;
  static constexpr int kAppStartsAfterLater = 3;

  static bool ShouldShow(const RatingHistory& history);
};

}  // namespace torchward
