// The account part of the options: which state it shows, and what its forms hand to the
// backend (the password typed twice the same, empty entries as empty texts).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "online/playfab_login.h"
#include "online/ui_playfab_register.h"
#include "profile/user_settings_repository.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using engine::InputField;
using testing::GameFixture;

// Wires the account panel by hand to bare nodes and fields, on a page that starts hidden. Tests
// fill the fields, call the panel's methods directly and read back its state and the requests
// noted by the fake backend. Those methods are called even while the page is hidden; only the
// choice between the two states needs ShowPage.
class AccountPanelTest : public ::testing::Test {
 protected:
  AccountPanelTest() {
    // Hidden before the references are set, so that the first ShowPage finds the panel fully
    // wired.
    page.SetActive(false);
    panel.allButtons = engine::MakeRef(Child("allButtons"));
    panel.textAlreadyLogged = engine::MakeRef(Child("textAlreadyLogged"));
    panel.registerUI = engine::MakeRef(Child("registerUI"));
    engine::Node& box = Child("panelInfoWithOK");
    // The box starts closed, so Message() gives nothing until the panel writes one.
    box.SetActive(false);
    panel.panelInfoWithOK = engine::MakeRef(box);
    panel.panelInfo = engine::MakeRef(box.AddComponent<engine::Label>(""));
    panel.username = Field("username");
    panel.password = Field("password", engine::InputContentType::kPassword);
    panel.usernameR = Field("usernameR");
    panel.passwordR = Field("passwordR", engine::InputContentType::kPassword);
    panel.repasswordR = Field("repasswordR", engine::InputContentType::kPassword);
    panel.emailR = Field("emailR", engine::InputContentType::kEmail);
    panel.emailRecovery = Field("emailRecovery", engine::InputContentType::kEmail);
  }

  // Given no parent, the node does not sit under the page, so hiding the page leaves its own
  // active flag alone.
  engine::Node& Child(const char* name) { return game.runtime.ActiveScene().CreateNode(name); }
  engine::WeakRef<InputField> Field(
      const char* name, engine::InputContentType type = engine::InputContentType::kStandard) {
    InputField& field = Child(name).AddComponent<InputField>();
    field.SetContentType(type);
    return engine::MakeRef(field);
  }
  // Sets the text at once, with no focus or frame needed. The field's content type still filters
  // it, so an email field may keep less than was given.
  static void Type(const engine::WeakRef<InputField>& field, const std::string& text) {
    field.Get()->SetText(text);
  }
  // Shows the options page, which chooses the state the panel shows.
  void ShowPage() {
    // Switched off first, so that switching on is a real change even if the page was already
    // shown.
    page.SetActive(false);
    page.SetActive(true);
  }
  // Nullopt is a value never given and "" an empty one; the panel must treat both as missing.
  void SetProfile(std::optional<std::string> username, std::optional<std::string> email) {
    UserData& profile = UserSettingsRepository::Instance().UserData;
    profile.username = std::move(username);
    profile.email = std::move(email);
  }
  bool ButtonsShown() const { return panel.allButtons.Get()->ActiveSelf(); }
  // The backend's own list, in the order asked. A request is in it as soon as the panel's call
  // returns, before a frame brings the answer.
  std::vector<std::string>& Requests() { return game.api->accountRequests; }

  // The order of these three matters: the page is created in the game's scene, and the panel on
  // the page.
  GameFixture game;
  engine::Node& page = game.runtime.ActiveScene().CreateNode("OptionsPanel");
  UIPlayfabRegister& panel = page.AddComponent<UIPlayfabRegister>();
};

TEST_F(AccountPanelTest, ShownItIsRegisteredOnlyWithNameEmailAndAStoredPassword) {
  struct Case {
    std::optional<std::string> username;
    std::optional<std::string> email;
    // An empty password is stored as such, which differs from none stored, yet neither counts as
    // registered.
    const char* storedPassword;  // none when null
    bool registered;
  };
  const Case cases[] = {
      {"ann", "ann@example.com", "s3cret", true}, {"ann", "ann@example.com", nullptr, false},
      {"ann", "ann@example.com", "", false},      {"", "ann@example.com", "s3cret", false},
      {"ann", std::nullopt, "s3cret", false},     {std::nullopt, std::nullopt, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.username) + " " + ::testing::PrintToString(c.email) +
                 " " + (c.storedPassword ? c.storedPassword : "(none)"));
    SetProfile(c.username, c.email);
    // The store lives through the whole loop, so a password from an earlier case would otherwise
    // make a later one look registered.
    game.credentials->Remove(UserSettingsRepository::kPasswordKey);
    if (c.storedPassword != nullptr) {
      game.credentials->Set(UserSettingsRepository::kPasswordKey, c.storedPassword);
    }
    ShowPage();
    EXPECT_EQ(panel.Registered(), c.registered);
    EXPECT_EQ(ButtonsShown(), !c.registered);
  }
}

TEST_F(AccountPanelTest, APasswordRepeatedDifferentlyIsRefusedAndSendsNothing) {
  Type(panel.usernameR, "ann");
  Type(panel.passwordR, "s3cret!");
  Type(panel.repasswordR, "s3cret?");
  Type(panel.emailR, "ann@example.com");
  panel.Register();
  // A frame gives anything queued the chance to run, so the checks below also rule out a late
  // request or sign-in.
  game.Frame();
  EXPECT_EQ(panel.Message(), "The password must be the same");
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(game.api->loggedIn);
}

TEST_F(AccountPanelTest, TheSameLengthIsNotTheSamePassword) {
  // Both show "*******": the comparison is of what was typed.
  Type(panel.passwordR, "abcdefg");
  Type(panel.repasswordR, "abcdefh");
  // Makes sure the masks really are alike; otherwise the refusal could come from comparing the
  // shown texts.
  ASSERT_EQ(panel.passwordR.Get()->DisplayText(), panel.repasswordR.Get()->DisplayText());
  panel.Register();
  EXPECT_EQ(panel.Message(), "The password must be the same");
  EXPECT_TRUE(Requests().empty());
}

TEST_F(AccountPanelTest, ARegistrationHandsOverTheFormAsTyped) {
  Type(panel.usernameR, "ann");
  Type(panel.passwordR, "s3cret!");
  Type(panel.repasswordR, "s3cret!");
  Type(panel.emailR, "ann@example.com");
  panel.Register();
  // The noted request carries only the name, so the password and the email are checked on the
  // panel's own copies below.
  EXPECT_EQ(Requests(), std::vector<std::string>{"AddUsernamePassword ann"});
  EXPECT_EQ(panel._usernameR, "ann");
  EXPECT_EQ(panel._password, "s3cret!");
  EXPECT_EQ(panel._email, "ann@example.com");
  // No frame has run since the call, so the answer has not arrived yet.
  EXPECT_EQ(panel.Message(), std::nullopt) << "the answer writes the message";
}

TEST_F(AccountPanelTest, EmptyEntriesAreSentAsEmptyTexts) {
  // Two empty passwords are equal, so the check for a repeated password lets them through.
  panel.Register();
  panel.SendEmailToRecoverPassword();
  // The space at the end of each entry is followed by the empty text itself.
  EXPECT_EQ(Requests(),
            (std::vector<std::string>{"AddUsernamePassword ", "SendAccountRecoveryEmail "}));
  panel.Login();
  EXPECT_EQ(panel._username, "");
  EXPECT_EQ(panel._password, "");
  // The sign-in takes effect only when a frame runs, unlike the copies checked just above.
  game.Frame();
  EXPECT_TRUE(game.api->loggedIn) << "the sign-in was asked";
}

TEST_F(AccountPanelTest, ASignInTakesTheSignInForm) {
  Type(panel.username, "bob");
  Type(panel.password, "hunter22");
  // Filled in only to show that Login does not read the registration form.
  Type(panel.usernameR, "not-this");
  panel.Login();
  EXPECT_EQ(panel._username, "bob");
  EXPECT_EQ(panel._password, "hunter22");
  game.Frame();
  // The player id arrives with the answer, so it can be read only after the frame.
  EXPECT_EQ(PlayFabLogin::Instance().Link()._playFabPlayerIdCache, "TEST-PLAYER");
  EXPECT_EQ(panel.Message(), std::nullopt) << "a sign-in shows nothing";
}

TEST_F(AccountPanelTest, TheRecoveryMailGoesToTheRecoveryFormsAddress) {
  // A different address in the registration form, which must not be the one used.
  Type(panel.emailR, "other@example.com");
  Type(panel.emailRecovery, "ann@example.com");
  panel.SendEmailToRecoverPassword();
  EXPECT_EQ(Requests(), std::vector<std::string>{"SendAccountRecoveryEmail ann@example.com"});
}

TEST_F(AccountPanelTest, ModifyUsernameTakesTheRegistrationNameAsItReads) {
  // Even two letters are taken as they are, and the second call reads the field afresh instead of
  // keeping the first name.
  Type(panel.usernameR, "an");
  panel.ModifyUsername();
  EXPECT_EQ(panel._usernameR, "an");
  Type(panel.usernameR, "ann");
  panel.ModifyUsername();
  EXPECT_EQ(panel._usernameR, "ann");
}

TEST_F(AccountPanelTest, ClosingAsRegisteredShowsTheNoteInsteadOfTheButtonsAndTheForm) {
  ShowPage();
  ASSERT_TRUE(ButtonsShown());
  // The profile and the stored password are not touched here: this call alone turns the panel to
  // its registered state, without showing the page again.
  panel.CloseIfRegistered();
  EXPECT_TRUE(panel.Registered());
  EXPECT_FALSE(ButtonsShown());
  EXPECT_FALSE(panel.registerUI.Get()->ActiveSelf());
}

TEST_F(AccountPanelTest, AMessageShowsInTheBoxUntilItIsClosed) {
  panel.WritePopUpPanel("Email sent, follow the instructions to recover your password");
  EXPECT_EQ(panel.Message(), "Email sent, follow the instructions to recover your password");
  // Closing the box is enough for the message to count as gone; the test does not clear the label.
  panel.panelInfoWithOK.Get()->SetActive(false);
  EXPECT_EQ(panel.Message(), std::nullopt);
}

}  // namespace
}  // namespace torchward
