/*
 * Decides from the remembered counts and the last answer whether the rating prompt may appear now.
 */
#include "screens/menu/rating_prompt_engine.h"

namespace torchward {

bool RatingPromptEngine::ShouldShow(const RatingHistory& history) {
  if (history.answer == "never" || history.answer == "rated") {
    return false;
  }
  if (history.shownAtStart >= history.appStarts) {
    return false;
  }
  if (history.appStarts < kMinAppStarts || history.finishedRuns < kMinFinishedRuns) {
    return false;
  }
  // Put off at start 5, it stays quiet at 6 and 7 and returns at 8.
  if (history.answer == "later") {
    return history.appStarts >= history.shownAtStart + kAppStartsAfterLater;
  }
  return true;
}

}  // namespace torchward
