// What the player reads of a failed backend call, by its code and the player's language: the
// English game keeps its fixed texts and the backend's own words, the Spanish game never shows
// the backend's words.
#include "online/playfab_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/playfab_error.h"
#include "services/http_transport.h"

namespace torchward {
namespace {

// The language numbers that both message functions take as their second argument. A value of -1,
// no choice yet, gives the English result.
constexpr int kEnglish = 1;
constexpr int kSpanish = 2;
// A text found nowhere else, so a result equal to it was passed through from the error.
constexpr const char* kBackendWords = "the backend's own words";

// Only the code varies between failures, so any difference in the result comes from the code.
PlayFabError Failure(int code) {
  return {400, "Failure", code, kBackendWords};
}

TEST(PlayFabMessagesTest, TheMenuShowsTheCodesItHasWordsForInEitherLanguage) {
  struct Case {
    int code;
    std::optional<std::string> english;  // none: nothing shown in either language
  };
  const Case cases[] = {
      {1000, kBackendWords},        {1001, "Account not found"}, {1002, kBackendWords},
      {1003, kBackendWords},        {1004, kBackendWords},       {1006, "Email not avaliable"},
      {1007, kBackendWords},        {1008, "Invalid password"},  {1009, kBackendWords},
      {1058, "Name not avaliable"}, {1078, kBackendWords},       {1303, kBackendWords},
      {1005, std::nullopt},         {1074, std::nullopt},        {kErrorTimedOut, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(MessageForPlayer(Failure(c.code), kEnglish), c.english);
    EXPECT_EQ(MessageForPlayer(Failure(c.code), -1), c.english) << "no language chosen yet";
    const std::optional<std::string> spanish = MessageForPlayer(Failure(c.code), kSpanish);
    // This must stop the test on a mismatch, because the block below reads both optionals.
    ASSERT_EQ(spanish.has_value(), c.english.has_value());
    if (spanish) {
      EXPECT_FALSE(spanish->empty());
      EXPECT_NE(*spanish, kBackendWords);
      EXPECT_NE(*spanish, *c.english);
    }
  }
}

TEST(PlayFabMessagesTest, TheNamePanelAnswersEveryRefusalAndTheSpanishOneInItsOwnWords) {
  const std::string tooShort = NameRefusalForPlayer(Failure(1000), kSpanish);
  const std::string taken = NameRefusalForPlayer(Failure(1058), kSpanish);
  const std::string offline = NameRefusalForPlayer(Failure(kErrorConnectionFailed), kSpanish);
  // A code without a text of its own still gets an answer: this function returns a plain string
  // and cannot stay silent as the menu's can.
  const std::string unknown = NameRefusalForPlayer(Failure(1234), kSpanish);
  // The refusal has to name the allowed length, 3 to 25.
  EXPECT_NE(tooShort.find("3 a 25"), std::string::npos) << tooShort;
  for (const std::string& text : {tooShort, taken, offline, unknown}) {
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, kBackendWords);
  }
  EXPECT_NE(tooShort, taken);
  EXPECT_NE(taken, unknown);
  EXPECT_NE(offline, unknown);

  // In English even 1058 keeps the backend's words here, whereas the menu replaces them with its
  // fixed text.
  for (const int code : {1000, 1058, kErrorConnectionFailed, 1234}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(NameRefusalForPlayer(Failure(code), kEnglish), kBackendWords);
  }
}

}  // namespace
}  // namespace torchward
