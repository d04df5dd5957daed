// When the rating prompt may show: not in the first sessions, once per app start, never after
// "never" or a rating, and again only three app starts after "later".
#include "screens/menu/rating_prompt_engine.h"

#include <gtest/gtest.h>

namespace torchward {
namespace {

TEST(RatingPromptEngine, ShowsOnlyWhenThePlayerHasPlayedEnoughAndHasNotSaidNo) {
  struct Case {
    int appStarts;
    int finishedRuns;
    const char* answer;
    int shownAtStart;
    bool shown;
    const char* why;
  };
  const Case cases[] = {
      {4, 3, "", 0, true, "the first start that may ask"},
      {3, 9, "", 0, false, "before the 4th app start"},
      {9, 2, "", 0, false, "before the 3rd finished run"},
      {0, 0, "", 0, false, "a fresh player"},
      {5, 3, "", 5, false, "already shown this start"},
      {6, 3, "", 5, true, "shown before, but not answered"},
      {9, 9, "never", 4, false, "never again after no"},
      {9, 9, "rated", 4, false, "never again after a rating"},
      {6, 9, "later", 4, false, "two starts after later"},
      {7, 9, "later", 4, true, "three starts after later"},
  };
  for (const Case& c : cases) {
    const RatingHistory history{c.appStarts, c.finishedRuns, c.answer, c.shownAtStart};
    EXPECT_EQ(RatingPromptEngine::ShouldShow(history), c.shown) << c.why;
  }
}

}  // namespace
}  // namespace torchward
