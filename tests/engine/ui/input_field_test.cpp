/*
 * Drives text fields in a small scene with simulated clicks, touches, typed text and keys, and
 * checks who has the focus, what text is kept and what the listeners hear. Mouse, touch, text and
 * key input is queued on the runtime and read when a frame runs, so tests queue it, run a frame
 * and then look. Direct calls such as Focus, SetText and SetCharacterLimit are checked straight
 * away, with no frame between. A two-field form serves most tests; a separate component gives the
 * focus from within its own update, where the order of updates matters.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace torchward::engine {
namespace {

using testing::SceneFixture;

// The two fields are 60 high and 200 apart, so a click meant for one cannot land on the other; the
// empty point is 300 from the nearer one.
constexpr Vec2 kUserPoint{0, -100};
constexpr Vec2 kPasswordPoint{0, 100};
constexpr Vec2 kEmptyPoint{0, 400};

// A sign-in form: two fields, each noting what its listeners heard.
struct FormFixture : SceneFixture {
  // The members below are ready before this body runs, so both fields exist here. The listeners
  // capture this fixture's address, so it must stay where it was built.
  FormFixture() {
    user.OnValueChanged([this](const std::string& text) { userValues.push_back(text); });
    user.OnEndEdit([this](const std::string& text) { userEnds.push_back(text); });
    password.OnEndEdit([this](const std::string& text) { passwordEnds.push_back(text); });
    password.SetContentType(InputContentType::kPassword);
    Frames(1);  // the fields start
  }

  // Runs from the member initialisers, before the constructor's body, so it may rely only on the
  // SceneFixture base.
  InputField& AddField(const char* name, Vec2 at) {
    Node& node = scene().CreateNode(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetSize({300, 60});
    return node.AddComponent<InputField>();
  }

  // Only queues the press, unlike Type and Press, which run a frame themselves: follow it with
  // Frames(1).
  void ClickAt(Vec2 world) {
    runtime.GetInput().PressMouse(runtime.GetCamera().WorldToScreen(world));
  }
  void Type(const std::string& text) {
    runtime.GetInput().TypeText(text);
    Frames(1);
  }
  // All the presses fall in the same frame, so a field must count them and not just note that the
  // key was pressed.
  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      runtime.GetInput().PressKey(key);
    }
    Frames(1);
  }

  // References into the scene: they must not be used once their node is destroyed.
  InputField& user = AddField("username", kUserPoint);
  InputField& password = AddField("password", kPasswordPoint);
  std::vector<std::string> userValues;
  std::vector<std::string> userEnds;
  std::vector<std::string> passwordEnds;
};

TEST(InputField, ClickFocusesAndAClickElsewhereEndsEditing) {
  FormFixture f;
  // This text is dropped, not kept for later: after the click the field reads "knight", without
  // "ignored" before it.
  f.Type("ignored");
  EXPECT_EQ(f.user.Text(), "") << "nothing is typed into a field without focus";

  f.ClickAt(kUserPoint);
  f.Frames(1);
  EXPECT_TRUE(f.user.IsFocused());
  EXPECT_EQ(InputField::FindFocused(f.scene()), &f.user);
  f.Type("knight");
  EXPECT_EQ(f.user.Text(), "knight");
  EXPECT_TRUE(f.userEnds.empty());

  f.ClickAt(kPasswordPoint);  // focus moves: the first field's editing ends
  f.Frames(1);
  EXPECT_FALSE(f.user.IsFocused());
  EXPECT_TRUE(f.password.IsFocused());
  EXPECT_EQ(f.userEnds, std::vector<std::string>{"knight"});
  f.Type("secret");
  EXPECT_EQ(f.user.Text(), "knight");
  EXPECT_EQ(f.password.Text(), "secret");

  // A click on nothing ends the editing just as a click on another field does.
  f.ClickAt(kEmptyPoint);
  f.Frames(1);
  EXPECT_FALSE(f.password.IsFocused());
  EXPECT_EQ(InputField::FindFocused(f.scene()), nullptr);
  EXPECT_EQ(f.passwordEnds, std::vector<std::string>{"secret"});
}

TEST(InputField, TouchFocusesToo) {
  FormFixture f;
  f.runtime.GetInput().TouchBegan(3, f.runtime.GetCamera().WorldToScreen(kUserPoint));
  f.Frames(1);
  EXPECT_TRUE(f.user.IsFocused());
}

TEST(InputField, AFieldThePlayerCannotReachIsNotFocused) {
  FormFixture f;
  Node& panel = f.scene().CreateNode("panel");  // a pop-up over the form
  // Measured about its middle, the panel spans y from -250 to 50 and the password field from 70 to
  // 130, so the panel is not what refuses the later clicks.
  panel.SetSize({540, 300});
  panel.SetLocalPosition({0, -100, 0});
  panel.AddComponent<Image>();
  f.ClickAt(kUserPoint);
  f.Frames(1);
  EXPECT_FALSE(f.user.IsFocused());

  f.password.SetInteractable(false);
  f.ClickAt(kPasswordPoint);
  f.Frames(1);
  EXPECT_FALSE(f.password.IsFocused());

  // The field's own switch goes back on, so that only the group can be what refuses this click.
  f.password.SetInteractable(true);
  f.password.GetNode().AddComponent<CanvasGroup>().SetInteractable(false);
  f.ClickAt(kPasswordPoint);
  f.Frames(1);
  EXPECT_FALSE(f.password.IsFocused());
}

TEST(InputField, EditingEndsBeforeTheClickedButtonRuns) {
  FormFixture f;
  Node& login = f.scene().CreateNode("login");
  login.SetLocalPosition({0, 300, 0});
  login.SetSize({200, 80});
  std::string sent;
  // Sends the name only if the end of the edit was already heard, so "mage" below proves the order
  // and not just the text.
  login.AddComponent<Button>().AddListener([&] { sent = f.userEnds.empty() ? "" : f.user.Text(); });
  f.Frames(1);

  f.ClickAt(kUserPoint);
  f.Frames(1);
  f.Type("mage");
  f.ClickAt({0, 300});
  f.Frames(1);
  EXPECT_EQ(sent, "mage");
  EXPECT_FALSE(f.user.IsFocused());
}

TEST(InputField, TypingStopsAtTheLimitInCharacters) {
  FormFixture f;
  f.user.SetCharacterLimit(5);
  f.user.Focus();
  // Four characters in five bytes: a limit counted in bytes would already be full here.
  f.Type("Peña");
  f.Type("ñandú");  // 4 + 5 characters, 12 bytes: only one more character fits
  EXPECT_EQ(f.user.Text(), "Peñañ");
  // Nothing fits any more, so the text stays and the listeners hear nothing: userValues keeps two
  // entries.
  f.Type("x");
  EXPECT_EQ(f.user.Text(), "Peñañ");
  EXPECT_EQ(f.userValues, (std::vector<std::string>{"Peña", "Peñañ"}));

  // The limit holds for text set from code too: seven characters are cut to five.
  f.user.SetText("🔥🔥🔥🔥🔥🔥🔥");  // four bytes each
  EXPECT_EQ(f.user.Text(), "🔥🔥🔥🔥🔥");

  f.user.SetCharacterLimit(2);  // a lower limit cuts what is there
  EXPECT_EQ(f.user.Text(), "🔥🔥");
  // Lifting the limit does not bring back what was cut: two characters remain and the 26 letters
  // follow them.
  f.user.SetCharacterLimit(0);  // no limit
  f.Type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(f.user.Text(), "🔥🔥abcdefghijklmnopqrstuvwxyz");
}

TEST(InputField, BackspaceRemovesOneCharacterOfAnyLength) {
  FormFixture f;
  f.user.Focus();
  // Ten bytes in four characters; each press must take a whole character, or a broken sequence
  // would be left behind.
  f.Type("añ€🔥");  // one, two, three and four bytes
  const std::vector<std::string> expected{"añ€", "añ", "a", ""};
  for (const std::string& left : expected) {
    f.Press(Key::kBackspace);
    EXPECT_EQ(f.user.Text(), left);
  }
  const std::size_t changes = f.userValues.size();
  f.Press(Key::kBackspace);
  EXPECT_EQ(f.user.Text(), "");
  EXPECT_EQ(f.userValues.size(), changes) << "backspace on nothing changes nothing";

  f.Type("abc");
  f.Press(Key::kBackspace, 2);  // two presses in one frame
  EXPECT_EQ(f.user.Text(), "a");
}

TEST(InputField, TypedTextGoesInBeforeTheFramesKeys) {
  FormFixture f;
  f.user.Focus();
  // Queued without a frame between, so the text and both keys arrive together: "rogue" goes in,
  // Backspace makes it "rogu", then Enter ends the editing with that text.
  f.runtime.GetInput().TypeText("rogue");
  f.runtime.GetInput().PressKey(Key::kBackspace);
  f.runtime.GetInput().PressKey(Key::kEnter);
  f.Frames(1);
  EXPECT_EQ(f.user.Text(), "rogu");
  EXPECT_EQ(f.userValues, std::vector<std::string>{"rogu"}) << "one change for the frame";
  EXPECT_FALSE(f.user.IsFocused());
  EXPECT_EQ(f.userEnds, std::vector<std::string>{"rogu"});
  f.Type("more");
  EXPECT_EQ(f.user.Text(), "rogu") << "Enter ended the editing";
}

// Starts a field's editing from inside a frame's updates, as the keyboard navigation does, in
// the frame it is armed for.
class KeyFocuser : public Component {
 public:
  InputField* field = nullptr;
  // Handed to FocusFromKeys: true lets this frame's typing and keys act on the field, false keeps
  // them from it.
  bool typeThisFrame = false;
  // Good for one frame: Update clears it, so the focus is not given again in the frames that
  // follow.
  bool armed = false;

 protected:
  void Update() override {
    if (armed && field != nullptr) {
      field->FocusFromKeys(typeThisFrame);
      armed = false;
    }
  }
};

// Whether the field's own update runs before the focuser's or after, the frame's keys reach it
// exactly once, or not at all when they were the ones that started the editing.
TEST(InputField, FocusedFromTheKeysTakesTheFramesKeysOnceOrNotAtAll) {
  const struct {
    const char* name;
    bool typeThisFrame;
    std::string typed;
    std::vector<Key> keys;
    // The text after the arming frame. It also gives the expected number of changes: none when
    // empty, otherwise one.
    std::string text;
  } cases[] = {
      {"a letter typed on it is its first", true, "ab", {}, "ab"},
      {"with Backspace after the typing", true, "ab", {Key::kBackspace}, "a"},
      {"the Enter that started it does not end it", false, "", {Key::kEnter}, ""},
      {"the space that started it is not typed", false, " ", {Key::kSpace}, ""},
  };
  for (const auto& c : cases) {
    // The node created first is the one named first in the trace, so each case runs in both
    // orders.
    for (const bool focuserFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (focuserFirst ? ", focuser first" : ", field first"));
      SceneFixture f;
      KeyFocuser* focuser = nullptr;
      if (focuserFirst) {
        focuser = &f.scene().CreateNode("focuser").AddComponent<KeyFocuser>();
      }
      auto& field = f.scene().CreateNode("field").AddComponent<InputField>();
      if (!focuserFirst) {
        focuser = &f.scene().CreateNode("focuser").AddComponent<KeyFocuser>();
      }
      std::vector<std::string> values;
      field.OnValueChanged([&values](const std::string& text) { values.push_back(text); });
      focuser->field = &field;
      focuser->typeThisFrame = c.typeThisFrame;
      f.Frames(1);  // both start

      // Armed only after both have started, so the focus and the queued keys fall in the same
      // frame.
      focuser->armed = true;
      f.runtime.GetInput().TypeText(c.typed);
      for (const Key key : c.keys) {
        f.runtime.GetInput().PressKey(key);
      }
      f.Frames(1);
      EXPECT_TRUE(field.IsFocused());
      EXPECT_EQ(field.Text(), c.text);
      EXPECT_EQ(values.size(), c.text.empty() ? 0u : 1u) << "one change for the frame";

      // Keys are held back only in the frame that gave the focus: after a swallowed Enter or
      // space, "z" still goes in and the text is "z".
      f.runtime.GetInput().TypeText("z");
      f.Frames(1);
      EXPECT_EQ(field.Text(), c.text + "z") << "the editing goes on";
    }
  }
}

TEST(InputField, PasswordIsShownMaskedPerCharacter) {
  FormFixture f;
  f.password.Focus();
  // Eleven characters in twelve bytes, so eleven stars show that the mask counts characters. Text
  // itself stays unmasked.
  f.Type("contraseña1");
  EXPECT_EQ(f.password.Text(), "contraseña1");
  EXPECT_EQ(f.password.DisplayText(), "***********");
  f.user.SetText("contraseña1");
  EXPECT_EQ(f.user.DisplayText(), "contraseña1");
}

TEST(InputField, EmailTakesOnlyTheCharactersOfAnAddress) {
  FormFixture f;
  f.user.SetContentType(InputContentType::kEmail);
  f.user.Focus();
  f.Type("ann smith@mail@box..es");
  f.Type("ñ!");
  EXPECT_EQ(f.user.Text(), "annsmith@mailbox.es!");
  f.user.SetText("a b@c");
  EXPECT_EQ(f.user.Text(), "ab@c");
}

TEST(InputField, ControlCharactersAndBrokenBytesNeverEnterTheText) {
  FormFixture f;
  f.user.Focus();
  // The tab, the newline and \x7f are dropped, and so is \xff, which UTF-8 never uses. \xc3 opens
  // a two-byte character that "(" cannot finish, so it goes while "(" stays.
  f.Type("a\tb\nc\x7f\xff\xc3(\xe2\x82");  // a cut sequence at the end too
  EXPECT_EQ(f.user.Text(), "abc(");
  f.user.SetText("\xed\xa0\x80ok\xc0\xaf");  // a surrogate and an overlong slash
  EXPECT_EQ(f.user.Text(), "ok");
}

TEST(InputField, SetTextNotifiesOnlyAChange) {
  FormFixture f;
  f.user.SetText("Hero");
  f.user.SetText("Hero");
  // Changes the text in silence, so the empty text set next is a change from "Quiet" and is heard.
  f.user.SetTextWithoutNotify("Quiet");
  EXPECT_EQ(f.user.Text(), "Quiet");
  f.user.SetText("");
  EXPECT_EQ(f.userValues, (std::vector<std::string>{"Hero", ""}));
  EXPECT_TRUE(f.userEnds.empty()) << "setting the text is not the end of an edit";
}

TEST(InputField, DisablingDropsTheFocusWithoutEndingTheEdit) {
  FormFixture f;
  f.user.Focus();
  f.Type("half");
  f.user.GetNode().SetActive(false);
  EXPECT_FALSE(f.user.IsFocused());
  // Coming back does not restore the focus, so "way" is lost and the text stays "half".
  f.user.GetNode().SetActive(true);
  f.Type("way");
  EXPECT_EQ(f.user.Text(), "half");
  EXPECT_TRUE(f.userEnds.empty());

  f.user.Focus();
  f.user.SetEnabled(false);
  EXPECT_FALSE(f.user.IsFocused());
  f.user.Focus();
  EXPECT_FALSE(f.user.IsFocused()) << "a disabled field takes no focus";
}

TEST(InputField, AFieldLockedWhileEditingStopsTakingText) {
  FormFixture f;
  f.user.Focus();
  // Unlike disabling, a lock ends the edit: by the next frame the focus is gone and the end is
  // heard once, with the text as it stood, here empty.
  f.user.SetInteractable(false);
  f.Type("late");
  EXPECT_EQ(f.user.Text(), "");
  EXPECT_FALSE(f.user.IsFocused());
  EXPECT_EQ(f.userEnds, std::vector<std::string>{""});
}

// The focused field is found after every way a focus comes and goes, a destroyed field's too.
TEST(InputField, TheFocusedFieldIsFoundWhateverCameBefore) {
  FormFixture f;
  f.user.Focus();
  f.user.GetNode().SetActive(false);
  f.user.GetNode().SetActive(true);
  // A field that lost its focus by being switched off is not found again when it is switched back
  // on.
  EXPECT_EQ(InputField::FindFocused(f.scene()), nullptr);
  f.password.Focus();
  EXPECT_EQ(InputField::FindFocused(f.scene()), &f.password);
  f.user.Focus();  // takes the focus from the other
  EXPECT_EQ(InputField::FindFocused(f.scene()), &f.user);
  f.scene().Destroy(f.user.GetNode());
  // f.user is not touched from here on, as its node is gone; the search must not turn up the
  // destroyed field.
  f.Frames(1);
  EXPECT_EQ(InputField::FindFocused(f.scene()), nullptr);
  f.password.Focus();
  EXPECT_EQ(InputField::FindFocused(f.scene()), &f.password);
  f.password.EndEdit();
  f.password.EndEdit();  // a second end changes nothing
  f.password.Focus();
  EXPECT_EQ(InputField::FindFocused(f.scene()), &f.password);
}

}  // namespace
}  // namespace torchward::engine
