// Every screen and panel played with the keys alone, through the driver's `key` and `keys`: the
// highlight shows the moment a scope opens, Tab and the arrows reach every control a click
// would reach (found in the node tree, so a control the keys miss fails), Enter presses,
// Escape leaves, the display name is typed, and giving up starts on the safe choice.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/map_manager.h"
#include "driver/screen_tour.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "online/playfab_login.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Drives the game with the driver's text commands and reads the highlight back from its state. The
// table's openers put a screen or panel up, Reachable lists what a click could press there, and
// Cycle records where the keys lead, so the parameterised tests can compare the two. The helpers
// that openers call are public because openers are lambdas outside the class; the rest stays
// protected.
class KeyboardNavigationTest : public testing::ScreenTourFixture {
 public:
  // For the table's openers.
  using MenuFixture::OpenMenu;
  using MenuFixture::Run;

  // Asks the scene that is active at the moment of the call, and the result can be null. A node
  // found before a scene change has to be looked up again after it.
  engine::Node* Find(const std::string& name) {
    return game.runtime.ActiveScene().FindByName(name);
  }
  // A walk into an empty card, leaving a saved run behind.
  void PlayAWalk() {
    Run("scene Game");
    Run("frames 1");
    // The card is dealt empty before the tap, so the step is a plain move whatever the board held
    // there. The wait lets the move finish before a caller opens the menu.
    Run("deal 1 2 empty");
    Run("tap 1 2");
    Run("wait 1");
  }
  // The ability ready, as after ten walks.
  void ReadyTheAbility() {
    // The counter and the button are set together, because this skips the walks that would bring
    // both to that state. The game scene has to be open already, as the button is reached through
    // its manager.
    MapManager& manager = MapManager::Instance();
    manager.couldDownHability = 0;
    manager.habilityButton->SetInteractable(true);
  }
  void OpenGame() {
    Run("scene Game");
    Run("frames 2");
  }
  // Shows a hidden node, as the game would when its moment comes.
  void Show(const char* name) {
    // On a miss the assertion returns from this method before the null node is used. It does not
    // stop the opener that called it, which carries on with the failure recorded.
    engine::Node* node = game.runtime.ActiveScene().Root().FindChild(name);
    ASSERT_NE(node, nullptr) << name;
    node->SetActive(true);
  }

 protected:
  void SetUp() override {
    ScreenTourFixture::SetUp();
    // With the tutorial done the game scene opens on a bare board. A test that needs the tutorial
    // sets this back to false before it opens its scene.
    Run("profile tutorialDone true");
  }

  // A string with the highlighted control's name, or a JSON null while no highlight shows. Each
  // call takes a new State, so it tells where the highlight is now, not where it was at an earlier
  // command.
  Json Focus() { return State()["screen"]["focus"]; }
  // An empty name stands for the screen itself and gives the scene's root. A missing node is
  // recorded as a failure and the root is returned in its place, so the caller still has a valid
  // reference to go on with.
  engine::Node& ScopeNode(const std::string& name) {
    engine::Node* node = name.empty() ? &game.runtime.ActiveScene().Root() : Find(name);
    EXPECT_NE(node, nullptr) << name;
    return node != nullptr ? *node : game.runtime.ActiveScene().Root();
  }
  // What a click could reach in the scope now, read from the node tree.
  std::set<std::string> Reachable(const engine::Node& scope) {
    // A set, since the node tree's order need not be the order of the keys. Callers take its size
    // as the length of one full round, so control names have to be unique within a scope: two of
    // the same name would count once.
    std::set<std::string> names;
    std::vector<engine::Button*> buttons;
    scope.GetComponentsInChildren(buttons);
    for (const engine::Button* button : buttons) {
      // A control that is in the tree but takes no click now is left out, so the keys are not
      // asked to reach it.
      if (button->AcceptsClicks()) {
        names.insert(button->GetNode().Name());
      }
    }
    std::vector<engine::InputField*> fields;
    scope.GetComponentsInChildren(fields);
    for (const engine::InputField* field : fields) {
      if (field->AcceptsClicks()) {
        names.insert(field->GetNode().Name());
      }
    }
    return names;
  }
  // The controls the highlight is on after each of `steps` presses of `key`.
  std::vector<std::string> Cycle(const std::string& key, std::size_t steps) {
    // The control the highlight starts on is not recorded, only where each press lands. With
    // controls A, B and C and the highlight on A, three presses of Tab give B, C, A.
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < steps; ++i) {
      Run("key " + key);
      const Json focus = Focus();
      // A lost highlight still gets an entry, so the list holds one per press and the failed
      // comparison shows at which press it went.
      seen.push_back(focus.is_string() ? focus.get<std::string>() : "(none)");
    }
    return seen;
  }
};

// One screen or panel: how it is opened, the node it is (none: the screen itself), where the
// highlight starts and what Escape presses (none: nothing).
struct KeyScope {
  // Also becomes part of the generated test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::function<void(KeyboardNavigationTest&)> open;
  // The screen itself is an empty string and not null, because ScopeNode takes a std::string,
  // which cannot be built from a null pointer.
  const char* node;
  // Null where the table does not pin the start. The test then still demands a highlight on some
  // control a click could reach.
  const char* first;
  const char* leave;
};

// GoogleTest finds this through the argument's namespace and prints the row's name in its messages
// instead of the struct's bytes.
void PrintTo(const KeyScope& scope, std::ostream* out) {
  *out << scope.name;
}

// Opens the menu with the driver and presses the listed controls, a frame after each.
std::function<void(KeyboardNavigationTest&)> OnTheMenu(std::vector<std::string> presses,
                                                       const char* language = "1") {
  // The list is moved into the lambda because the opener runs long after the table was built. The
  // language stays a bare pointer, so it must be a literal or something else that lives as long.
  return [presses = std::move(presses), language](KeyboardNavigationTest& t) {
    // Set before the menu opens, since it decides what comes up: "0" brings the language choice,
    // the default "1" the menu itself.
    t.Run(std::string("profile language ") + language);
    t.OpenMenu();
    for (const std::string& press : presses) {
      t.Run("press " + press);
      t.Run("frames 1");
    }
  };
}

// Each row is put through all three EveryScope tests. They read the highlight or send a key
// straight after the opener, so an opener has to run whatever frames its scope needs to be
// showing.
const KeyScope kScopes[] = {
    {"Menu", OnTheMenu({}), "", "PlayGame", nullptr},
    {"LanguageChoice", OnTheMenu({}, "0"), "languageUI", "SelectLanguage1", nullptr},
    {"NamePanel",
     [](KeyboardNavigationTest& t) {
       // Without a registered name the menu puts the name panel up by itself, so nothing is
       // pressed here.
       t.Run("profile registeredPlayfabName false");
       t.OpenMenu();
       t.Run("frames 2");
     },
     "panelName", "playerName", "EscValidateName"},
    {"NamePanelsMessage",
     [](KeyboardNavigationTest& t) {
       t.Run("profile registeredPlayfabName false");
       t.OpenMenu();
       t.Run("frames 2");
       // Closing the name panel before a name was accepted is answered with a message. Its one OK
       // is both the first control and the way out.
       t.Run("press EscValidateName");
       t.Run("frames 1");
     },
     "panelInfo", "panelInfoOk", "panelInfoOk"},
    {"NewRunQuestion",
     [](KeyboardNavigationTest& t) {
       // The saved run makes PlayGame ask first instead of starting a game. The highlight begins
       // on the control that backs out, so a hasty Enter keeps the run.
       t.PlayAWalk();
       t.OpenMenu();
       t.Run("press PlayGame");
       t.Run("frames 1");
     },
     "panelNewRun", "CloseNewRun", "CloseNewRun"},
    {"MenuWithASavedRun",
     [](KeyboardNavigationTest& t) {
       // The same saved run moves the menu's first highlight to ContinueRun, where the plain menu
       // starts on PlayGame.
       t.PlayAWalk();
       t.OpenMenu();
     },
     "", "ContinueRun", nullptr},
    {"MenuMessage",
     [](KeyboardNavigationTest& t) {
       t.OpenMenu();
       // Written directly once the menu is open, so the pop-up is tested without any request
       // having to fail. The frame after it lets the panel take the highlight.
       PlayFabLogin::Instance().writePopUpPanel("A message");
       t.Run("frames 1");
     },
     "MenuInfoPopup", "MenuInfoPopupOk", "MenuInfoPopupOk"},
    {"RatingPrompt",
     [](KeyboardNavigationTest& t) {
       t.OpenMenu();
       t.Show("RatingPrompt");
       t.Run("frames 1");
     },
     "RatingPrompt", "RateNow", "RateLater"},
    {"Leaderboards", OnTheMenu({"OpenStatistics"}), "panelStatistics", nullptr, "CloseStatistics"},
    {"Options", OnTheMenu({"OpenOptions"}), "panelOptions", nullptr, "CloseOptions"},
    {"SignIn", OnTheMenu({"OpenOptions", "OpenLogin"}), "loginUI", "username", "CloseLogin"},
    {"NewAccount", OnTheMenu({"OpenOptions", "OpenRegister"}), "registerUI", "usernameR",
     "CloseRegister"},
    {"PasswordRecovery", OnTheMenu({"OpenOptions", "OpenRecovery"}), "RecoveryUI", "emailRecovery",
     "CloseRecovery"},
    {"AccountMessage",
     [](KeyboardNavigationTest& t) {
       t.OpenMenu();
       // The login object has two message panels: this call fills panelInfoWithOK, while
       // writePopUpPanel fills MenuInfoPopup.
       PlayFabLogin::Instance().writeAccountPanel("A message");
       t.Run("frames 1");
     },
     "panelInfoWithOK", "ClosePanelInfo", "ClosePanelInfo"},
    {"Calendar", OnTheMenu({"OpenDailyRewards"}), "DailyRewards", "ClaimPrize",
     "CloseDailyRewards"},
    {"CalendarPrize", OnTheMenu({"OpenDailyRewards", "ClaimPrize"}), "panelReward", "CloseReward",
     "CloseReward"},
    {"FinishedRuns", OnTheMenu({"OpenHistory"}), "panelHistory", "CloseHistory", "CloseHistory"},
    {"Tutorial",
     [](KeyboardNavigationTest& t) {
       // Overrides the value from SetUp, and has to come before the scene opens for the tutorial
       // to start with it.
       t.Run("profile tutorialDone false");
       t.OpenGame();
     },
     "Tutorial", "DisplayNextSentence", nullptr},
    {"AbilityPanel",
     [](KeyboardNavigationTest& t) {
       t.OpenGame();
       t.ReadyTheAbility();
       t.Run("press habilityButton");
       t.Run("frames 1");
     },
     "panelAbility", "useAbility", "CloseAbilityPanel"},
    {"WeaponChoice",
     [](KeyboardNavigationTest& t) {
       t.OpenGame();
       // The choice needs a weapon on both sides: with Sword 3 in hand, stepping onto Axe 5 asks
       // which to keep.
       t.Run("hero weapon Sword 3");
       t.Run("deal 1 2 weapon Axe 5");
       t.Run("tap 1 2");
       t.Run("wait 1");
     },
     "panelChooseWeapon", "GrabWeapon", "NoGrabbingWeapon"},
    {"GiveUp",
     [](KeyboardNavigationTest& t) {
       t.OpenGame();
       t.Run("press GiveUp");
       t.Run("frames 1");
     },
     "panelGiveUp", "CloseGiveUp", "CloseGiveUp"},
    {"GameOver",
     [](KeyboardNavigationTest& t) {
       t.Run("scene GameOver");
       t.Run("frames 1");
     },
     "", "DuplicateMoneyIfBonus", "GoToMenu"},
    {"HeroSelection",
     [](KeyboardNavigationTest& t) {
       t.Run("scene HeroSelect");
       t.Run("frames 1");
     },
     "", "Previous", "BackToMainMenu"},
    {"Bestiary",
     [](KeyboardNavigationTest& t) {
       t.Run("scene Bestiary");
       t.Run("frames 1");
     },
     "", "ChangeEnemy", "GoToMenu"},
};

// Adds the table's row to the ordinary fixture, so these tests share its helpers with the plain
// ones. GoogleTest builds a new fixture for each row and test, so no row sees what another left
// behind.
class EveryScope : public KeyboardNavigationTest, public ::testing::WithParamInterface<KeyScope> {};

TEST_P(EveryScope, ShowsItsHighlightAtOnceAndTheKeysReachEveryControl) {
  const KeyScope& scope = GetParam();
  scope.open(*this);
  const Json focus = Focus();
  // Asserted and not just expected, because turning a null focus into a string further down would
  // throw.
  ASSERT_TRUE(focus.is_string()) << "the highlight shows the moment it opens";
  if (scope.first != nullptr) {
    EXPECT_EQ(focus, scope.first);
  }
  const std::string start = focus;
  const std::set<std::string> reachable = Reachable(ScopeNode(scope.node));
  // With nothing reachable each cycle would take no steps, and forward.back() would be read from
  // an empty vector.
  ASSERT_FALSE(reachable.empty());
  EXPECT_TRUE(reachable.contains(start));

  // As many presses as there are controls. If the names seen make up the whole set, no control was
  // visited twice, since a repeat would have left another one out.
  const std::vector<std::string> forward = Cycle("tab", reachable.size());
  EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()), reachable)
      << "Tab reaches every control once";
  EXPECT_EQ(forward.back(), start) << "and comes round again";
  // The Tab round ended where it began, so each of these rounds starts from the same control and
  // can be compared entry by entry.
  for (const char* next : {"right", "down"}) {
    EXPECT_EQ(Cycle(next, reachable.size()), forward) << next << " moves as Tab does";
  }
  std::vector<std::string> backward = Cycle("left", reachable.size());
  ASSERT_EQ(backward.size(), forward.size());
  // Going back from the start visits the same controls in the other order.
  for (std::size_t i = 0; i + 1 < forward.size(); ++i) {
    // With A, B, C and D from A, forward is B, C, D, A and backward D, C, B, A. At i = 0
    // backward's D meets forward[2], at i = 2 its B meets forward[0]. The last step of a round
    // returns to the start and is not compared.
    EXPECT_EQ(backward[i], forward[forward.size() - 2 - i]) << i;
  }
  EXPECT_EQ(Cycle("up", reachable.size()), backward) << "up moves as left does";
  EXPECT_EQ(State()["scene"], game.runtime.ActiveScene().Name()) << "moving pressed nothing";
}

TEST_P(EveryScope, EscapePressesItsWayOutAndNothingElse) {
  const KeyScope& scope = GetParam();
  scope.open(*this);
  std::vector<engine::Button*> buttons;
  ScopeNode(scope.node).GetComponentsInChildren(buttons);
  std::vector<std::string> pressed;
  for (engine::Button* button : buttons) {
    // The buttons are not filtered by AcceptsClicks here, so a wrong press on any that were
    // collected is recorded too. Each listener owns a copy of its name and shares the one list by
    // reference.
    button->AddListener([&pressed, name = button->GetNode().Name()] { pressed.push_back(name); });
  }
  Run("key escape");
  if (scope.leave == nullptr) {
    // The message is only evaluated when the check fails, and then the list has a first entry to
    // show.
    EXPECT_TRUE(pressed.empty()) << pressed.front();
  } else {
    // The whole list is compared, so a second press, or the right control pressed twice, fails as
    // well.
    EXPECT_EQ(pressed, std::vector<std::string>{scope.leave});
  }
}

TEST_P(EveryScope, EnterPressesTheHighlightedControl) {
  const KeyScope& scope = GetParam();
  scope.open(*this);
  const std::string highlighted = Focus();
  engine::Node* node = Find(highlighted);
  ASSERT_NE(node, nullptr);
  // An entry answers Enter by starting its editing and keeping the highlight, so the count of
  // presses below does not apply to it.
  if (auto* field = node->GetComponent<engine::InputField>()) {
    Run("key enter");
    EXPECT_TRUE(field->IsFocused()) << "Enter starts the editing";
    EXPECT_EQ(Focus(), highlighted);
    return;
  }
  int presses = 0;
  // A highlighted control that is no entry must have a Button. Counting to exactly one catches a
  // key that is handled twice.
  node->GetComponent<engine::Button>()->AddListener([&presses] { ++presses; });
  Run("key enter");
  EXPECT_EQ(presses, 1);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndPanels, EveryScope, ::testing::ValuesIn(kScopes),
                         [](const ::testing::TestParamInfo<KeyScope>& param) {
                           return std::string(param.param.name);
                         });

// Escape presses the way out its screen marked: a control merely named like one of the game's
// ways out, read before it, is left alone, and a marked control of any name is taken.
TEST_F(KeyboardNavigationTest, EscapePressesTheMarkedWayOutWhateverTheNamesSay) {
  // Two invented names that resemble the game's closes and OKs, and five that are real ways out in
  // the table above.
  const char* const lookalikes[] = {"CloseDecoy",     "DecoyOk",          "GoToMenu",
                                    "BackToMainMenu", "NoGrabbingWeapon", "RateLater",
                                    "EscValidateName"};
  const struct {
    const char* name;
    std::function<void(KeyboardNavigationTest&)> open;
    const char* scope;   // none: the screen itself
    const char* marked;  // a marked control added to the scope, if any
    const char* leave;   // what Escape presses; none: nothing
  } cases[] = {
      {"a panel's own close", OnTheMenu({"OpenOptions"}), "panelOptions", nullptr, "CloseOptions"},
      {"a screen with no way out", OnTheMenu({}), "", nullptr, nullptr},
      {"a marked control of another name", OnTheMenu({}), "", "Stay", "Stay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*this);
    engine::Node& scope = ScopeNode(c.scope);
    // Above every other control, so each is read before the scope's own.
    const auto add = [this, &scope](const char* name, bool leave) {
      engine::Node& node = game.runtime.ActiveScene().CreateNode(name, &scope);
      node.SetLocalPosition({0, -2000, 0});
      node.SetSize({20, 20});
      // The mark is all that tells an added way out from a decoy; both are built alike in every
      // other respect but the name.
      node.AddComponent<engine::Button>().SetLeaveControl(leave);
    };
    for (const char* name : lookalikes) {
      add(name, false);
    }
    if (c.marked != nullptr) {
      add(c.marked, true);
    }
    // Collected after the extra controls were added, so a press on a decoy is recorded as well.
    std::vector<engine::Button*> buttons;
    scope.GetComponentsInChildren(buttons);
    std::vector<std::string> pressed;
    for (engine::Button* button : buttons) {
      button->AddListener([&pressed, name = button->GetNode().Name()] { pressed.push_back(name); });
    }
    Run("key escape");
    // The last two cases open the same menu: with only decoys added Escape presses nothing, and
    // with the marked Stay it presses Stay.
    EXPECT_EQ(pressed,
              c.leave != nullptr ? std::vector<std::string>{c.leave} : std::vector<std::string>());
  }
}

TEST_F(KeyboardNavigationTest, TheDisplayNameIsTypedWithTheKeysAndSentWithEnter) {
  Run("profile registeredPlayfabName false");
  // Put back to undone so that the accepted name leads on into the game, which the last check
  // looks for.
  Run("profile tutorialDone false");
  OpenMenu();
  Run("frames 2");
  auto* field = Find("playerName")->GetComponent<engine::InputField>();
  EXPECT_EQ(Focus(), "playerName");
  EXPECT_FALSE(field->IsFocused()) << "the hint shows until the first key";
  // The first letter both starts the editing and is typed. Backspace then takes the x away and e
  // replaces it, turning "Ann Lex" into "Ann Lee".
  Run("keys Ann Lex");
  EXPECT_TRUE(field->IsFocused());
  Run("key backspace");
  Run("keys e");
  EXPECT_EQ(field->Text(), "Ann Lee") << "the space was typed, not a press";
  // Sending takes two Enters: this one ends the editing and moves to RegisterName, the next
  // presses it.
  Run("key enter");
  EXPECT_FALSE(field->IsFocused()) << "Enter ends the editing ...";
  EXPECT_EQ(Focus(), "RegisterName") << "... and moves on";
  EXPECT_TRUE(game.api->accountRequests.empty()) << "nothing sent yet";
  Run("key enter");
  Run("frames 2");
  ASSERT_FALSE(game.api->accountRequests.empty());
  EXPECT_EQ(game.api->accountRequests.back(), "UpdateUserTitleDisplayName Ann Lee");
  EXPECT_EQ(State()["scene"], "Game") << "an accepted name plays the tutorial";
}

// While the name is edited, every way out of the entry ends its editing; Escape also leaves.
TEST_F(KeyboardNavigationTest, TheKeysThatLeaveAnEntry) {
  // Tab, Enter, down and right go on to RegisterName, while up and left go back to
  // EscValidateName, so the arrows move between controls even while text is being edited.
  const struct {
    const char* key;
    const char* focus;  // afterwards; none: the panel was left
  } cases[] = {{"tab", "RegisterName"},   {"enter", "RegisterName"}, {"down", "RegisterName"},
               {"right", "RegisterName"}, {"up", "EscValidateName"}, {"left", "EscValidateName"},
               {"escape", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Run("profile registeredPlayfabName false");
    OpenMenu();
    Run("frames 2");
    Run("keys Bo");
    auto* field = Find("playerName")->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->IsFocused());
    Run(std::string("key ") + c.key);
    EXPECT_FALSE(field->IsFocused());
    // Leaving keeps what was typed, and the key that left adds nothing to it.
    EXPECT_EQ(field->Text(), "Bo");
    if (c.focus != nullptr) {
      EXPECT_EQ(Focus(), c.focus);
    } else {
      EXPECT_EQ(Shown("info"), "You must check a valid name first") << "its close was pressed";
    }
  }
}

TEST_F(KeyboardNavigationTest, EscapeThenEnterOnTheBoardKeepsPlaying) {
  OpenGame();
  EXPECT_EQ(Focus(), nullptr) << "the board shows no highlight";
  // On the board Escape does not end the run; it opens the question, already highlighted on the
  // answer that keeps playing.
  Run("key escape");
  const Json asked = State();
  EXPECT_TRUE(HasPanel(asked, "panelGiveUp"));
  EXPECT_EQ(asked["screen"]["focus"], "CloseGiveUp") << "the safe choice, at once";
  Run("key enter");
  Run("wait 1");
  const Json kept = State();
  EXPECT_EQ(kept["scene"], "Game");
  EXPECT_EQ(kept["panels"], Json::array());
  EXPECT_EQ(kept["busy"], false);
  // The neighbouring card is emptied so the arrow is a plain step. The hero arriving at 1 2 shows
  // that the arrows move the hero again and not a highlight.
  Run("deal 1 2 empty");
  Run("key right");
  Run("wait 1");
  EXPECT_EQ(State()["hero"]["pos"], Json::array({1, 2})) << "the board plays on";

  // Asked again, the panel starts on its keeping choice, so giving up takes a Tab before the
  // Enter.
  Run("key escape");
  Run("key tab");
  EXPECT_EQ(Focus(), "StartDie");
  Run("key enter");
  Run("wait 4");
  EXPECT_EQ(State()["scene"], "GameOver") << "the run given up on purpose";
}

TEST_F(KeyboardNavigationTest, TheAbilityOpensAndIsUsedWithTheKeys) {
  OpenGame();
  Run("key enter");
  EXPECT_EQ(State()["panels"], Json::array()) << "not before it is ready";
  ReadyTheAbility();
  Run("key tab");
  EXPECT_EQ(Focus(), "habilityButton") << "Tab reaches the board's controls, the ability first";
  // Dealt empty so that the arrow meets nothing on the next card that could open a panel of its
  // own.
  Run("deal 1 2 empty");
  Run("key right");
  EXPECT_EQ(Focus(), nullptr) << "an arrow gives the keys back to the board";
  Run("wait 1");
  // Set anew, so the rest does not depend on what the arrow did to the counter.
  ReadyTheAbility();
  Run("key space");
  const Json opened = State();
  EXPECT_TRUE(HasPanel(opened, "panelAbility"));
  EXPECT_EQ(opened["screen"]["focus"], "useAbility");
  Run("key enter");
  Run("wait 2");
  const Json used = State();
  EXPECT_EQ(used["panels"], Json::array());
  // The counter was set to 0 just before, so finding it at its full value shows that the use
  // started the wait over.
  EXPECT_EQ(used["couldDownHability"], MapManager::COULDOWNABILITY) << "the ability was used";
}

TEST_F(KeyboardNavigationTest, TheGameOverScreenAnswersTheKeys) {
  Run("scene GameOver");
  Run("frames 1");
  EXPECT_EQ(Focus(), "DuplicateMoneyIfBonus");
  Run("key enter");
  // Taking the bonus switches the button off without moving the highlight, so the next Enter falls
  // on a button that can no longer be pressed.
  auto* duplicate = Find("DuplicateMoneyIfBonus")->GetComponent<engine::Button>();
  EXPECT_FALSE(duplicate->Interactable()) << "the bonus was taken";
  EXPECT_EQ(Focus(), "DuplicateMoneyIfBonus") << "the highlight stays on the spent button";
  Run("key enter");  // a spent button presses nothing
  Run("key tab");
  EXPECT_EQ(Focus(), "GoToMenu");
  Run("key enter");
  Run("frames 1");
  EXPECT_EQ(State()["scene"], "Menu");
}

// A panel over a panel: the one beneath keeps its highlight; a panel shown again starts anew.
TEST_F(KeyboardNavigationTest, APanelBeneathAnotherKeepsItsHighlight) {
  OpenMenu();
  // Moves off the first control, so a highlight that was kept can be told from one that started
  // over.
  Run("key tab");
  Run("key tab");
  const Json onTheMenu = Focus();
  Run("press OpenOptions");
  Run("frames 1");
  Run("key down");
  Run("key down");
  const Json inOptions = Focus();
  Run("press OpenLogin");
  Run("frames 1");
  EXPECT_EQ(Focus(), "username");
  Run("key escape");
  EXPECT_EQ(Focus(), inOptions);
  Run("key escape");
  EXPECT_EQ(Focus(), onTheMenu);
  // The options were only covered by the sign-in form but are closed by the second Escape: a
  // covered panel keeps its place, a closed one forgets it.
  Run("press OpenOptions");
  Run("frames 1");
  EXPECT_NE(Focus(), inOptions) << "shown again, it starts on its first control";
}

TEST_F(KeyboardNavigationTest, PointingPutsTheHighlightAwayUntilTheNextKey) {
  OpenMenu();
  EXPECT_EQ(Focus(), "PlayGame");
  Run("click 270 20");
  EXPECT_EQ(Focus(), nullptr);
  // The key brings the highlight back on GoToHeroSelect, not on PlayGame where it stood before the
  // click.
  Run("key tab");
  EXPECT_EQ(Focus(), "GoToHeroSelect");
}

}  // namespace
}  // namespace torchward
