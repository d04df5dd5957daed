// The tutorial's dialogue box: sentences typed a character per frame, the continue button (which
// first shows a sentence still being typed whole), and the end that gives the board back (busy
// flag lowered, tutorial marked done, nothing saved).
#include "screens/tutorial/dialogue_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/map_manager.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/user_settings_repository.h"
#include "screens/tutorial/dialogue_box.h"
#include "screens/tutorial/first_run_dialogue.h"
#include "screens/widgets/utf8_text.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::StoredProfile;

class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest() {
    holder.UserData.tutorialDone = false;
    holder.Save();
    MapManager::_busy = true;  // as the run's set-up leaves it while the tutorial shows
  }
  ~DialogueTest() override { MapManager::_busy = false; }

  // Builds the box for the dialogue and shows it, which starts the dialogue.
  engine::Node& Open(const Dialogue& dialogue) {
    engine::Node& box = BuildDialogueBox(game.runtime.ActiveScene(), dialogue);
    EXPECT_FALSE(box.ActiveSelf()) << "built hidden";
    box.SetActive(true);
    return box;
  }
  std::string Shown(const char* label) {
    engine::Node* node = game.runtime.ActiveScene().FindByName(label);
    return node ? node->GetComponent<engine::Label>()->Text() : "(hidden)";
  }
  std::string Typed() { return Shown("DialogueText"); }
  // Presses the continue button as a click would; false when it is not there to press.
  bool Continue() {
    engine::Node* button = game.runtime.ActiveScene().FindByName("DisplayNextSentence");
    return button != nullptr && button->GetComponent<engine::Button>()->Click();
  }
  void Frames(int frames) { game.runtime.StepFrames(frames); }

  GameFixture game;
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
};

TEST_F(DialogueTest, ThreeSentencesAreReadInTurnAndTheLastPressHandsTheBoardBack) {
  engine::Node& box = Open({"Sage", {"Hi.", "Go on.", "Done."}});
  auto* animator = box.GetComponent<engine::Animator>();
  EXPECT_EQ(Shown("DialogueName"), "Sage");
  EXPECT_EQ(Typed(), "H") << "the first sentence starts at once";
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  Frames(10);
  EXPECT_EQ(Typed(), "Hi.");

  ASSERT_TRUE(Continue());
  Frames(10);
  EXPECT_EQ(Typed(), "Go on.");
  ASSERT_TRUE(Continue());
  Frames(10);
  EXPECT_EQ(Typed(), "Done.");
  EXPECT_TRUE(MapManager::_busy);
  EXPECT_FALSE(holder.UserData.tutorialDone);

  ASSERT_TRUE(Continue());
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  EXPECT_FALSE(MapManager::_busy);
  EXPECT_TRUE(holder.UserData.tutorialDone);
  EXPECT_FALSE(StoredProfile(game.DataFile("userData.bin")).tutorialDone)
      << "the run's end saves it";
  EXPECT_FALSE(Continue()) << "the button went with the box";
}

TEST_F(DialogueTest, ASentenceTypesOneWholeCharacterAFrame) {
  // Accents and the inverted marks take two bytes each; none may be cut in half.
  const std::string sentence = "¡Ánimo, héroe! Cuarenta letras en total.";
  const std::size_t characters = Utf8CharacterCount(sentence);
  ASSERT_EQ(characters, 40u);
  Open({"Viejo", {sentence, "Sigue."}});
  for (std::size_t shown = 1; shown < characters; ++shown) {
    ASSERT_EQ(Typed(), Utf8Prefix(sentence, shown)) << "frame " << shown;
    Frames(1);
  }
  EXPECT_EQ(Typed(), sentence) << "40 characters, 40 frames";
  Frames(5);
  EXPECT_EQ(Typed(), sentence);
}

TEST_F(DialogueTest, AContinuePressWhileTypingShowsTheWholeSentenceAndTheNextPressMovesOn) {
  const std::string first = "A rather long first sentence to read.";
  Open({"Sage", {first, "Second.", "Third."}});
  Frames(9);
  EXPECT_EQ(Typed(), "A rather l");
  ASSERT_TRUE(Continue());
  EXPECT_EQ(Typed(), first) << "the rest at once";
  Frames(30);
  EXPECT_EQ(Typed(), first) << "typed no further, nor again";

  ASSERT_TRUE(Continue());
  EXPECT_EQ(Typed(), "S") << "a press on a whole sentence moves on";
  Frames(6);
  EXPECT_EQ(Typed(), "Second.");
  ASSERT_TRUE(Continue());
  EXPECT_EQ(Typed(), "T") << "a sentence typed to its end waits for one press only";

  ASSERT_TRUE(Continue());
  EXPECT_EQ(Typed(), "Third.");
  EXPECT_TRUE(MapManager::_busy) << "the last sentence is read before the board comes back";
  ASSERT_TRUE(Continue());
  EXPECT_FALSE(MapManager::_busy);
}

TEST_F(DialogueTest, ADialogueWithNoSentencesEndsAtOnce) {
  engine::Node& box = Open({"Nobody", {}});
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_FALSE(MapManager::_busy);
  EXPECT_TRUE(holder.UserData.tutorialDone);
}

TEST(FirstRunDialogue, TeachesTheFirstRunInTheProfilesLanguage) {
  const Dialogue english = FirstRunDialogue(1);
  const Dialogue spanish = FirstRunDialogue(2);
  EXPECT_EQ(FirstRunDialogue(-1).name, english.name) << "no language chosen reads English";
  EXPECT_NE(english.name, spanish.name);
  for (const Dialogue* dialogue : {&english, &spanish}) {
    SCOPED_TRACE(dialogue->name);
    EXPECT_GE(dialogue->sentences.size(), 5u);
    EXPECT_LE(dialogue->sentences.size(), 7u);
    for (const std::string& sentence : dialogue->sentences) {
      EXPECT_FALSE(sentence.empty());
      // Every byte belongs to a whole character: no stray byte counts as one of its own.
      std::size_t bytes = 0;
      for (std::size_t at = 0; at < sentence.size(); at += Utf8CharacterLength(sentence, at)) {
        const auto lead = static_cast<unsigned char>(sentence[at]);
        EXPECT_TRUE(lead < 0x80 || Utf8CharacterLength(sentence, at) > 1) << sentence;
        bytes += Utf8CharacterLength(sentence, at);
      }
      EXPECT_EQ(bytes, sentence.size());
    }
  }
  EXPECT_NE(spanish.sentences[0], english.sentences[0]);
}

}  // namespace
}  // namespace torchward
