// The menu's leaderboards and account forms through the driver: the boards' tabs, the advice
// and its way to the bestiary, a hundred rows a page at a time, and the account's three forms
// with their answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "driver/menu_test_support.h"
#include "engine/input.h"
#include "engine/ui/input_field.h"
#include "profile/user_settings_repository.h"
#include "services/local_client_api.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Compared as a whole, so a change to the game's English wording has to be made here too. SetUp
// picks language 1 for that reason.
constexpr const char* kAdvice =
    "You have to acquire all the monsters from the encyclopedia first before you can score in "
    "this ranking.";

// Plays the menu through driver commands and checks two sides of it: the screen's state and the
// requests the test's client API recorded. The profile has a language, a finished tutorial and a
// registered name, so the menu opens with none of the panels that ask for them. Tests clear the
// requests after opening the menu, so that what the opening sent is not counted.
class LeaderboardAccountTest : public testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Run("profile language 1");
    Run("profile tutorialDone true");
    Run("profile registeredPlayfabName true");
  }
  Json Board() { return State()["screen"]["leaderboard"]; }
  Json Account() { return State()["screen"]["accountPanel"]; }
  std::vector<std::string>& Requests() { return game.api->accountRequests; }
  void OwnEveryEnemy() {
    // Each unlock fills the catalogue again, so the names are taken first.
    std::vector<std::string> names;
    for (const EnemyRecord& enemy : EnemyRepository::Instance().Enemies) {
      names.push_back(enemy->name);
    }
    for (const std::string& name : names) {
      Run("profile enemiesBought + " + name);
    }
    // Checks the precondition of the tests that call this: with one enemy missing, the full boards
    // would give their advice instead of rows.
    ASSERT_TRUE(EnemyRepository::Instance().PlayerOwnsEveryEnemy());
  }
  // Scores fall by one per entry and positions count from zero: SetBoard(11) runs from P0 with
  // 1000 at position 0 to P10 with 990 at position 10. It replaces the earlier entries and must
  // come before the board is asked for.
  void SetBoard(int entries) {
    game.api->leaderboard.clear();
    for (int i = 0; i < entries; ++i) {
      game.api->leaderboard.push_back(
          {"ID" + std::to_string(i), "P" + std::to_string(i), 1000 - i, i});
    }
  }
  // The rows the page shows, by the names in their "NameText".
  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    engine::Node* list = game.runtime.ActiveScene().FindByName("parentContentStatistics");
    for (const auto& row : list->Children()) {
      // Rows already destroyed can still be among the children, and rows of the other pages are
      // there but inactive; neither is on show.
      if (!row->IsDestroyed() && row->ActiveInHierarchy()) {
        names.push_back(row->FindChild("NameText")->GetComponent<engine::Label>()->Text());
      }
    }
    return names;
  }
  // The end is left out: Names(90, 100) gives P90 to P99.
  static std::vector<std::string> Names(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i < to; ++i) {
      names.push_back("P" + std::to_string(i));
    }
    return names;
  }
  // Needs an open menu with the options closed, as it opens them itself. The passwords are
  // parameters so that a test can leave them empty or make them differ; the name and e-mail are
  // the same throughout.
  void Register(const std::string& password, const std::string& repeated) {
    Run("press OpenOptions");
    Run("press OpenRegister");
    Run("type usernameR ann");
    Run("type passwordR " + password);
    Run("type repasswordR " + repeated);
    Run("type emailR ann@example.com");
    // Cleared after the typing and just before the press, so whatever is recorded next came from
    // the Register button.
    Requests().clear();
    Run("press Register");
    Run("frames 2");
  }
};

TEST_F(LeaderboardAccountTest, TheRanksButtonOpensTheRookieBoard) {
  // The second entry has no name and sits at position 10. One answer thus covers the NoName text
  // and the shown position being one more than the stored one, 10 becoming "11".
  game.api->leaderboard = {{"A", "Ann", 900, 0}, {"B", std::nullopt, 40, 10}};
  OpenMenu();
  Requests().clear();
  Run("press OpenStatistics");
  Run("frames 1");
  EXPECT_EQ(Requests(), std::vector<std::string>{"GetLeaderboardAroundPlayer RookieScore"});
  const Json board = Board();
  EXPECT_EQ(board["shown"], true);
  EXPECT_EQ(board["advice"], "");
  EXPECT_EQ(board["buyShown"], false);
  EXPECT_EQ(board["rows"],
            Json::parse(R"([{"pos": "1", "name": "Ann", "coins": "900", "gems": "n/a"},
      {"pos": "11", "name": "NoName", "coins": "40", "gems": "n/a"}])"));
  Run("press CloseStatistics");
  EXPECT_EQ(Board()["shown"], false);
  EXPECT_EQ(Board()["rows"], Json::array()) << "closing empties the list";
}

TEST_F(LeaderboardAccountTest, AFullBoardTabAdvisesANewcomerAndLeadsToTheBestiary) {
  OpenMenu();
  Run("press OpenStatistics");
  Run("frames 1");
  Requests().clear();
  // These boards want every enemy owned, which a new profile does not have. The requests are not
  // cleared between the tabs, so the one check after the loop covers all three.
  for (const char* tab :
       {"GetStatisticsWeekly", "GetStatisticsRecord", "GetStatisticsRecordInMatch"}) {
    SCOPED_TRACE(tab);
    Run(std::string("press ") + tab);
    Run("frames 1");
    const Json board = Board();
    EXPECT_EQ(board["advice"], kAdvice);
    EXPECT_EQ(board["buyShown"], true);
    EXPECT_EQ(board["rows"], Json::array()) << "the tab empties the list and asks nothing";
  }
  EXPECT_TRUE(Requests().empty());
  Run("press buttonBuy");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Bestiary");
}

TEST_F(LeaderboardAccountTest, AFullBoardTabOfAnOwnerOfEveryEnemyShowsItsPrizes) {
  OpenMenu();
  OwnEveryEnemy();
  // Eleven entries reach one past the last prize: the tenth row still earns 15 gems, the eleventh
  // 0.
  SetBoard(11);
  Run("press OpenStatistics");
  Run("frames 1");
  Requests().clear();
  Run("press GetStatisticsWeekly");
  Run("frames 1");
  EXPECT_EQ(Requests(), std::vector<std::string>{"GetLeaderboardAroundPlayer WeeklyCoins"});
  const Json rows = Board()["rows"];
  // The rookie board was filled from the same eleven entries, so rows left over from it would make
  // 22. Asserted because the checks below read up to rows[10].
  ASSERT_EQ(rows.size(), 11u) << "the rookie board's rows went when the tab was pressed";
  EXPECT_EQ(rows[0]["gems"], "150");
  EXPECT_EQ(rows[9]["gems"], "15");
  EXPECT_EQ(rows[10]["pos"], "11");
  EXPECT_EQ(rows[10]["gems"], "0");
}

TEST_F(LeaderboardAccountTest, AHundredRowsArePagedTenAtATime) {
  SetBoard(100);
  OpenMenu();
  Run("press OpenStatistics");
  Run("frames 1");
  // The state counts all hundred rows while ShownNames sees ten, so paging hides rows and does not
  // leave them out of the list.
  EXPECT_EQ(Board()["rows"].size(), 100u);
  EXPECT_EQ(ShownNames(), Names(0, 10));
  Run("press PageUp");
  Run("frames 1");
  EXPECT_EQ(ShownNames(), Names(0, 10)) << "no page above the first";
  // Nine presses lead from the first page to the tenth, from P0-P9 to P90-P99. No frame runs
  // between them, so each press has to count by itself.
  for (int page = 1; page < 10; ++page) {
    Run("press PageDown");
  }
  Run("frames 1");
  EXPECT_EQ(ShownNames(), Names(90, 100));
  Run("press PageDown");
  Run("frames 1");
  EXPECT_EQ(ShownNames(), Names(90, 100)) << "no page below the last";
  Run("press PageUp");
  Run("frames 1");
  EXPECT_EQ(ShownNames(), Names(80, 90));
  // Pressed from the ninth page, so the board starting at P0 shows that the page was reset. The
  // rookie board asks for no enemies, which this profile lacks.
  Run("press GetStatisticsRookieScore");
  Run("frames 1");
  EXPECT_EQ(ShownNames(), Names(0, 10)) << "a new board starts on its first page";
}

TEST_F(LeaderboardAccountTest, ARegistrationIsAnsweredInThePanelAndKeptRegistered) {
  OpenMenu();
  Run("press OpenOptions");
  // The state before registering, read with the options open. They are closed again because
  // Register opens them itself.
  EXPECT_EQ(Account()["registered"], false);
  Run("press CloseOptions");
  Register("s3cret!", "s3cret!");
  EXPECT_EQ(Requests().front(), "AddUsernamePassword ann");
  Json state = State();
  EXPECT_EQ(state["screen"]["accountPanel"]["message"],
            "Account added, now you will preserve all your content.");
  EXPECT_EQ(state["screen"]["accountPanel"]["registered"], true);
  EXPECT_FALSE(HasPanel(state, "registerUI"));
  Run("press ClosePanelInfo");
  EXPECT_EQ(Account()["message"], nullptr);
  EXPECT_EQ(Caption("OpenRegister"), "(hidden)") << "the buttons gave way to the note";

  // The next menu finds the account registered.
  Run("press CloseOptions");
  OpenMenu();
  Run("press OpenOptions");
  EXPECT_EQ(Account()["registered"], true);
}

TEST_F(LeaderboardAccountTest, APasswordRepeatedDifferentlyIsRefusedInThePanel) {
  OpenMenu();
  // The two differ only in their last character. As the requests were cleared right before the
  // press, an empty list means the form refused by itself and asked nobody.
  Register("s3cret!", "s3cret?");
  EXPECT_TRUE(Requests().empty());
  const Json account = Account();
  EXPECT_EQ(account["message"], "The password must be the same");
  EXPECT_EQ(account["registered"], false);
  EXPECT_TRUE(HasPanel(State(), "registerUI")) << "the form stays open to be corrected";
}

TEST_F(LeaderboardAccountTest, TheRecoveryFormSendsTheMailAndSaysSo) {
  OpenMenu();
  Run("press OpenOptions");
  Run("press OpenRecovery");
  Run("type emailRecovery ann@example.com");
  // Cleared after the forms were opened and filled, so the list must hold the one mail request and
  // nothing else.
  Requests().clear();
  Run("press SendEmailToRecoverPassword");
  Run("frames 2");
  EXPECT_EQ(Requests(), std::vector<std::string>{"SendAccountRecoveryEmail ann@example.com"});
  EXPECT_EQ(Account()["message"], "Email sent, follow the instructions to recover your password");
  Run("press ClosePanelInfo");
  Run("press CloseRecovery");
  EXPECT_FALSE(HasPanel(State(), "RecoveryUI"));
}

// Unlike a registration, a successful sign-in writes no message and does not count as registered,
// since the profile gets no name from it.
TEST_F(LeaderboardAccountTest, ASignInShowsNothingAndLeavesThePanelAsItWas) {
  OpenMenu();
  Run("press OpenOptions");
  Run("press OpenLogin");
  Run("type username bob");
  Run("type password hunter22");
  Run("press Login");
  Run("frames 2");
  const Json state = State();
  EXPECT_EQ(state["screen"]["accountPanel"]["message"], nullptr);
  EXPECT_EQ(state["screen"]["accountPanel"]["registered"], false);
  EXPECT_EQ(state["screen"]["popup"], nullptr);
  // A user name that was never set and one that is empty count alike.
  EXPECT_TRUE(UserSettingsRepository::Instance().UserData.username.value_or("").empty())
      << "a sign-in keeps no credentials in the profile";
}

TEST_F(LeaderboardAccountTest, APasswordFieldShowsOnlyStars) {
  OpenMenu();
  Run("press OpenOptions");
  Run("press OpenLogin");
  // Eight characters are typed, so eight stars are expected. The check reads the label that is
  // drawn and not the field's own text.
  Run("type password hunter22");
  Run("frames 1");
  engine::Node* field = game.runtime.ActiveScene().FindByName("password");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->FindChild("Text")->GetComponent<engine::Label>()->Text(), "********");
}

// Typed with the keys: a space is a letter of the entry and Enter ends the editing; neither
// presses the form's controls.
TEST_F(LeaderboardAccountTest, TheKeysTypeIntoAnEntryWithoutPressingTheFormsButtons) {
  OpenMenu();
  Run("press OpenOptions");
  Run("press OpenRegister");
  Run("key right");      // the keys' highlight is up, on the form
  Run("click 270 230");  // the user name entry
  auto* name =
      game.runtime.ActiveScene().FindByName("usernameR")->GetComponent<engine::InputField>();
  ASSERT_TRUE(name->IsFocused());
  // Fed to the input directly, so the text and the Space key arrive in the same frame. The text
  // already holds its space, so the key must neither add a second one nor press the highlighted
  // control.
  engine::Input& input = game.runtime.GetInput();
  input.TypeText("a b");
  input.PressKey(engine::Key::kSpace);
  Run("frames 1");
  input.PressKey(engine::Key::kEnter);
  Run("frames 1");
  // One more frame, so that a press following late from the Enter would have closed the form or
  // changed the text before the checks.
  Run("frames 1");
  EXPECT_EQ(name->Text(), "a b");
  EXPECT_FALSE(name->IsFocused()) << "Enter ended the editing";
  EXPECT_TRUE(HasPanel(State(), "registerUI")) << "and pressed nothing";
}

// The same forms against the backend that ships inside the game, whose worker answers in real
// time: each step runs frames until its answer has come.
class RealBackendAccountTest : public LeaderboardAccountTest {
 protected:
  // Replaces the test's API after the base has set the game up and before a test opens the menu,
  // so the sign-in already goes to this backend.
  void SetUp() override {
    LeaderboardAccountTest::SetUp();
    game.runtime.Services().Provide<ClientApi>(backend);
  }
  void TearDown() override {
    // The worker stops while the queue it answers through still stands.
    game.runtime.Services().Provide<ClientApi>(game.api);
    backend.reset();
    LeaderboardAccountTest::TearDown();
  }
  // The answer comes from a worker in real time, so the number of frames is not fixed; waiting on
  // the state keeps a test from using the forms before the session stands.
  void OpenSignedInMenu() {
    OpenMenu();
    Until("signed in",
          [](const Json& state) { return state["screen"]["account"]["signedIn"] == true; });
  }

  // Built together with the fixture, before SetUp runs. It can use the runtime's queue and data
  // folder because the base class's members are constructed first.
  std::shared_ptr<LocalClientApi> backend =
      std::make_shared<LocalClientApi>(game.runtime.Queue(), game.dataDir.Path(),
                                       LocalClientApi::Config("TWTEST", game.dataDir.Path()));
};

TEST_F(RealBackendAccountTest, EmptyEntriesGetTheBackendsMessageInTheMenusPopUp) {
  OpenSignedInMenu();
  // Two empty passwords are equal, so the form's own comparison lets them through and the refusal
  // has to come from the backend.
  Register("", "");
  // The pop-up is null until a message is written, which makes it the sign that the answer has
  // come. The account panel must stay without one.
  const Json state =
      Until("the backend's refusal", [](const Json& s) { return !s["screen"]["popup"].is_null(); });
  EXPECT_NE(state["screen"]["popup"], "") << "the backend's own message";
  EXPECT_EQ(state["screen"]["accountPanel"]["message"], nullptr);
  EXPECT_EQ(state["screen"]["accountPanel"]["registered"], false);
  EXPECT_TRUE(UserSettingsRepository::Instance().UserData.username.value_or("").empty());
}

TEST_F(RealBackendAccountTest, ARegisteredAccountSignsInAgainAndAWrongPasswordIsRefused) {
  OpenSignedInMenu();
  Register("s3cret!!", "s3cret!!");
  // Waits on the account panel's message, as a success is reported there and not in the pop-up
  // that carries the backend's refusals.
  Json state = Until("the account added", [](const Json& s) {
    return !s["screen"]["accountPanel"]["message"].is_null();
  });
  EXPECT_EQ(state["screen"]["accountPanel"]["message"],
            "Account added, now you will preserve all your content.");
  EXPECT_EQ(state["screen"]["accountPanel"]["registered"], true);
  // A registration keeps the name and e-mail in the profile, where a sign-in leaves the name
  // empty. The password is held apart from them, in the credentials.
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.username, "ann");
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.email, "ann@example.com");

  Run("press ClosePanelInfo");
  Run("press CloseOptions");
  // A menu opened anew has only what was stored to go by, so the next check shows that the
  // registration outlasts the screen it was made on.
  OpenSignedInMenu();
  Run("press OpenOptions");
  EXPECT_EQ(Account()["registered"], true) << "name, e-mail and a stored password";
  Run("press CloseOptions");

  // Without its stored password the panel offers the forms again, and the sign-in form reaches
  // the account only with the right one.
  game.credentials->Remove(UserSettingsRepository::kPasswordKey);
  Run("press OpenOptions");
  EXPECT_EQ(Account()["registered"], false);
  Run("press OpenLogin");
  Run("type username ann");
  Run("type password wrong-one");
  Run("press Login");
  // The wrong password is refused by the backend, so its message comes in the pop-up after some
  // frames.
  state = Until("the refusal", [](const Json& s) { return !s["screen"]["popup"].is_null(); });
  EXPECT_EQ(state["screen"]["accountPanel"]["message"], nullptr) << "a sign-in writes no message";
}

}  // namespace
}  // namespace torchward
