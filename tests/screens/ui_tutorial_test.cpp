// The typewriter of a label: its pace in game time, never more than one character a frame,
// whole UTF-8 characters, and idle once the text is out.
#include "screens/tutorial/ui_tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "screens/widgets/utf8_text.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

// Runs a writer on one node that types into a label on another, and steps the game's frames by
// hand to compare what the label shows after each. The game is declared first because both nodes
// are created in its scene. Progress is counted in characters, not bytes, since accented letters
// take more than one byte.
class UITutorialTest : public ::testing::Test {
 protected:
  UITutorialTest()
      : label(game.runtime.ActiveScene().CreateNode("Hint").AddComponent<engine::Label>()),
        writer(game.runtime.ActiveScene().CreateNode("Writer").AddComponent<UITutorial>()) {}

  std::size_t Written() const { return Utf8CharacterCount(label.Text()); }

  testing::GameFixture game;
  engine::Label& label;
  UITutorial& writer;
};

TEST_F(UITutorialTest, WritesAboutTwentyCharactersASecondAtFiveHundredthsEach) {
  writer.AddWriter(label, std::string(100, 'x'), 0.05f);
  // Sixty frames make about one second, and 1 / 0.05 is 20 characters; one either way allows for
  // rounding in the summed frame times.
  game.runtime.StepFrames(60);
  EXPECT_GE(Written(), 19u);
  EXPECT_LE(Written(), 21u);
  EXPECT_EQ(static_cast<std::size_t>(writer.characterIndex), Written());
}

TEST_F(UITutorialTest, NeverMoreThanOneCharacterAFrame) {
  struct Case {
    float timePerCharacter;
    double frameSeconds;
  };
  // By time alone, a 0.3 s frame at 0.05 s each would owe 6 characters, and 0.25 s at 0.01 s would
  // owe 25. A time of zero must not put out the whole text at once either.
  for (const Case& c : {Case{0.05f, 0.3}, Case{0.0f, 1.0 / 60}, Case{0.01f, 0.25}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.timePerCharacter << " s each, frames of " << c.frameSeconds << " s");
    // Starting again on the same label replaces the unfinished text, so the count begins at 1 in
    // each case.
    writer.AddWriter(label, "Long frames, one letter each", c.timePerCharacter);
    for (std::size_t frame = 1; frame <= 5; ++frame) {
      game.runtime.Step(c.frameSeconds);
      EXPECT_EQ(Written(), frame);
    }
  }
}

TEST_F(UITutorialTest, WritesWholeCharactersAndGoesIdleAtTheEnd) {
  // 14 characters in 18 bytes: cutting by bytes would split the ¿, the ñ or the ú.
  const std::string text = "¿Añadir ñandú?";
  writer.AddWriter(label, text, 0);
  for (std::size_t frame = 1; frame <= Utf8CharacterCount(text); ++frame) {
    EXPECT_TRUE(writer.IsWriting());
    game.runtime.Step(1.0 / 60);
    ASSERT_EQ(label.Text(), Utf8Prefix(text, frame));
  }
  // Idle right after the frame that wrote the last character, with no extra frame needed.
  EXPECT_FALSE(writer.IsWriting());
  label.SetText("changed by the screen");
  game.runtime.StepFrames(3);
  EXPECT_EQ(label.Text(), "changed by the screen") << "an idle writer leaves the label alone";
}

}  // namespace
}  // namespace torchward
