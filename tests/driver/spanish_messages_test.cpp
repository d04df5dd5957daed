// The texts of the daily reward window, the display-name panel, the backend's refusals and the
// recovery answer, in Spanish and in English as they have always read, played through the driver
// against the backend that ships inside the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "menu_test_support.h"
#include "online/playfab_login.h"
#include "services/local_client_api.h"

namespace torchward {
namespace {

using Json = nlohmann::json;

// Plays the menu in English (1) and Spanish (2) and compares the texts on screen with those
// expected. The fixture swaps the ClientApi service for a LocalClientApi, which answers from a
// worker through the game's queue, so the helpers wait on the driver's state before they read a
// message. Most tests loop over a table of cases inside one fixture, so profile, prefs and backend
// carry over from one language to the next, and each pass first resets what it depends on. The
// version banner test goes back to game.api, whose title data it can set.
class SpanishMessagesTest : public testing::MenuFixture {
 protected:
  // The base fixture comes first, and the service is replaced before any menu opens, so sign-in
  // already goes to this backend. The tutorial counts as done unless a test says otherwise.
  void SetUp() override {
    MenuFixture::SetUp();
    game.runtime.Services().Provide<ClientApi>(backend);
    Run("profile tutorialDone true");
  }
  void TearDown() override {
    // The worker stops while the queue it answers through still stands.
    game.runtime.Services().Provide<ClientApi>(game.api);
    // The services were given game.api just before, so they no longer point at this backend when
    // the fixture lets go of it.
    backend.reset();
    MenuFixture::TearDown();
  }

  // The menu of a new app start in `language`, once signed in.
  void OpenSignedInMenu(int language) {
    // Sign-in values and prefs from the previous language's pass would otherwise carry into this
    // one. Both are cleared, and the language set, before the menu is built.
    PlayFabLogin::ResetSharedValues();
    prefs->DeleteAll();
    Run("profile language " + std::to_string(language));
    OpenMenu();
    Until("signed in", [](const Json& s) { return s["screen"]["account"]["signedIn"] == true; });
  }
  // The text of the label `name` inside the shown node `holder`.
  std::string ShownIn(const char* holder, const char* name) {
    // The holder is needed because label names repeat: "textReward" is found under both "Day1" and
    // "panelReward". A missing holder, child or label gives "(hidden)", so the comparison fails
    // with a readable value instead of a null access.
    const engine::Node* node = game.runtime.ActiveScene().FindByName(holder);
    const engine::Node* child = node != nullptr ? node->FindChild(name) : nullptr;
    const auto* label = child != nullptr ? child->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(hidden)";
  }
  // The name panel's message once its box shows.
  std::string NameMessage() {
    Until("the name panel's message",
          [this](const Json&) { return game.runtime.ActiveScene().FindByName("info"); });
    // The text is copied before OK is pressed, while the box still shows it.
    std::string text = Shown("info");
    Run("press panelInfoOk");
    return text;
  }
  // Returns the text from the state captured before OK was pressed, so dismissing the pop-up does
  // not lose it.
  std::string Popup() {
    const Json state =
        Until("the pop-up", [](const Json& s) { return !s["screen"]["popup"].is_null(); });
    Run("press MenuInfoPopupOk");
    return state["screen"]["popup"];
  }

  // Built from the queue and data directory of the inherited game, which exists before this
  // member. Each test gets its own fixture and so its own backend object, but the passes within a
  // test share it.
  std::shared_ptr<LocalClientApi> backend =
      std::make_shared<LocalClientApi>(game.runtime.Queue(), game.dataDir.Path(),
                                       LocalClientApi::Config("TWTEST", game.dataDir.Path()));
};

TEST_F(SpanishMessagesTest, TheDailyRewardWindowOfAFirstStartReadsInTheLanguageChosen) {
  struct Case {
    int language;
    const char* title;
    const char* claim;
    const char* day;
    const char* prize;
    const char* canClaim;
    const char* got;
    const char* comeBack;
  };
  for (const Case c :
       {Case{1, "Daily rewards", "Claim", "Day 1", "100 Coins", "You can claim your reward!",
             "You got 100 Coins!", "Come back in "},
        Case{2, "Premios diarios", "Reclamar", "Día 1", "100 Monedas",
             "¡Ya puedes reclamar tu premio!", "¡Has ganado 100 Monedas!", "Vuelve en "}}) {
    SCOPED_TRACE(c.language);
    // The first pass claims the Day 1 prize; clearing the prefs lets the second find it claimable
    // again.
    prefs->DeleteAll();
    // The menu, its calendar with it, is built before the player chooses.
    Run("profile language -1");
    OpenMenu();
    Run("press SelectLanguage" + std::to_string(c.language));
    Run("press OpenDailyRewards");
    Run("frames 2");
    EXPECT_EQ(ShownIn("DailyRewards", "Title"), c.title);
    EXPECT_EQ(Caption("ClaimPrize"), c.claim);
    EXPECT_EQ(ShownIn("Day1", "textDay"), c.day);
    EXPECT_EQ(ShownIn("Day1", "textReward"), c.prize);
    EXPECT_EQ(Shown("textTimeDue"), c.canClaim);

    Run("press ClaimPrize");
    Run("frames 2");
    EXPECT_EQ(ShownIn("panelReward", "textReward"), c.got);
    Run("press CloseReward");
    Run("frames 2");
    // A search limited to position 0 is a starts-with check: it gives 0 when the text begins with
    // the phrase and npos otherwise. The time left that follows is not compared.
    EXPECT_EQ(Shown("textTimeDue").rfind(c.comeBack, 0), 0u) << Shown("textTimeDue");
    Run("press CloseDailyRewards");
  }
}

TEST_F(SpanishMessagesTest, TheNamePanelSaysWhatANameIsAndAnswersInThePlayersLanguage) {
  struct Case {
    int language;
    const char* hint;
    const char* checkFirst;
    const char* tooShort;
    const char* name;
    const char* accepted;
  };
  // The names differ because both passes talk to the same backend, and the first has already had
  // "Hildegard" accepted there.
  for (const Case c :
       {Case{1, "A name of 3 to 25 characters. The leaderboards show it to everyone.",
             "You must check a valid name first",
             "DisplayName: a display name is 3 to 25 characters", "Hildegard",
             "The name is avaliable"},
        Case{2, "Un nombre de 3 a 25 caracteres. Las clasificaciones lo muestran a todos.",
             "Primero comprueba un nombre válido", "El nombre tiene de 3 a 25 caracteres.",
             "Hildegarda", "El nombre está libre"}}) {
    SCOPED_TRACE(c.language);
    // The pass before ended with a name accepted, so the flag is lowered to get the panel again.
    Run("profile registeredPlayfabName false");
    OpenSignedInMenu(c.language);
    // Before the first try.
    EXPECT_EQ(Shown("panelNameHint"), c.hint);

    Run("press EscValidateName");
    EXPECT_EQ(NameMessage(), c.checkFirst);
    // Two characters, one short of the minimum of 3.
    Run("type playerName ab");
    Run("press RegisterName");
    EXPECT_EQ(NameMessage(), c.tooShort);
    EXPECT_TRUE(State()["screen"]["account"]["namePanel"]) << "a refused name keeps the panel";

    Run(std::string("type playerName ") + c.name);
    Run("press RegisterName");
    EXPECT_EQ(NameMessage(), c.accepted);
    EXPECT_FALSE(State()["screen"]["account"]["namePanel"]);
  }
}

TEST_F(SpanishMessagesTest, TheNamePanelSaysTheFirstRunIsATutorialWhileItIsToBePlayed) {
  struct Case {
    int language;
    bool tutorialDone;
    const char* shown;
  };
  // The hidden case needs one language only, since no text shows.
  for (const Case c :
       {Case{1, false, "Your first run is a short tutorial."},
        Case{2, false, "Tu primera partida es un breve tutorial."}, Case{2, true, "(hidden)"}}) {
    SCOPED_TRACE(std::to_string(c.language) + (c.tutorialDone ? " done" : " to play"));
    Run("profile registeredPlayfabName false");
    // Overrides the value SetUp gave, and must come before the menu opens.
    Run(std::string("profile tutorialDone ") + (c.tutorialDone ? "true" : "false"));
    Run("profile language " + std::to_string(c.language));
    OpenMenu();
    EXPECT_EQ(Shown("panelNameTutorial"), c.shown);
  }
}

TEST_F(SpanishMessagesTest, TheVersionBannerReadsInTheLanguageChosenWhileItShows) {
  game.runtime.Services().Provide<ClientApi>(game.api);
  game.api->titleData = {{"VersionAnd", "1.1"}, {"Problem", "Update the game"}};
  struct Case {
    int language;
    const char* checking;
    const char* problem;
  };
  for (const Case c : {Case{1, "Checking your Torchward version...", "Update the game"},
                       Case{2, "Comprobando tu versión de Torchward...",
                            "Hay una versión nueva de Torchward: actualiza el juego para seguir "
                            "en línea."}}) {
    SCOPED_TRACE(c.language);
    PlayFabLogin::ResetSharedValues();
    // A first start: the banner shows before the language is chosen.
    Run("profile language -1");
    OpenMenu();
    Run("press SelectLanguage" + std::to_string(c.language));
    // Read before further frames are stepped, while the version answer is still pending; four
    // frames later the banner holds the result.
    EXPECT_EQ(State()["screen"]["account"]["versionPanel"], c.checking);
    Run("frames 4");
    const Json state = State();
    EXPECT_EQ(state["screen"]["account"]["versionPanel"], c.problem);
    // In English the banner itself shows the backend's words. In Spanish it shows the game's own
    // text, so the log is where they must be found.
    if (c.language == 2) {
      EXPECT_NE(state["log"].dump().find("Update the game"), std::string::npos)
          << "the backend's own words are logged";
    }
  }
}

TEST_F(SpanishMessagesTest, TheBackendsRefusalsAndTheRecoveryAnswerReadInThePlayersLanguage) {
  struct Case {
    int language;
    const char* noSuchAccount;  // a fixed text
    const char* badUserName;    // the backend's own message in English
    const char* mailSent;
  };
  for (const Case c :
       {Case{1, "Account not found", "A user name is 3 to 20 letters, digits, '_', '-' or '.'",
             "Email sent, follow the instructions to recover your password"},
        Case{2, "No se encontró la cuenta.",
             "El usuario tiene de 3 a 20 letras, cifras, «_», «-» o «.».",
             "Correo enviado: sigue sus instrucciones para recuperar tu contraseña"}}) {
    SCOPED_TRACE(c.language);
    OpenSignedInMenu(c.language);
    Run("press OpenOptions");
    Run("press OpenLogin");
    Run("type username nobody");
    Run("type password whatever1");
    Run("press Login");
    EXPECT_EQ(Popup(), c.noSuchAccount);
    Run("press CloseLogin");

    Run("press OpenRegister");
    // One character, below the minimum of 3. The two passwords match, so the refusal expected is
    // the one about the user name.
    Run("type usernameR a");
    Run("type passwordR s3cret!!");
    Run("type repasswordR s3cret!!");
    Run("type emailR ann@example.com");
    Run("press Register");
    EXPECT_EQ(Popup(), c.badUserName);
    Run("press CloseRegister");

    Run("press OpenRecovery");
    // The registration above was refused, so no step here gave this address an account; the answer
    // expected is still that the mail was sent.
    Run("type emailRecovery ann@example.com");
    Run("press SendEmailToRecoverPassword");
    // This answer appears in the account panel's message, not in the pop-up, so Popup() cannot
    // read it.
    const Json state = Until("the recovery answer", [](const Json& s) {
      return !s["screen"]["accountPanel"]["message"].is_null();
    });
    EXPECT_EQ(state["screen"]["accountPanel"]["message"], c.mailSent);
    Run("press ClosePanelInfo");
    Run("press CloseRecovery");
    Run("press CloseOptions");
  }
}

}  // namespace
}  // namespace torchward
