/*
 * Pins down the JSON form of the profile in both directions. Writing gives one fixed text and
 * empties the password, while reading keeps it, so a round trip preserves a profile only if its
 * password is already empty. Reading is lenient about absent, null and unknown members but throws
 * UserDataJsonError for a wrong type or range, with a message that names the member. The cases
 * need no running game, just the text fixtures and the two conversion functions.
 */
#include "profile/user_data_json.h"

#include <gtest/gtest.h>

#include <string>

#include "profile/profile_fixtures.h"

namespace torchward {
namespace {

using test::ReadFixtureText;

// The whole text is compared, so the order of the members and the absence of spaces are fixed too.
TEST(UserDataJson, FreshProfileText) {
  const UserData fresh = UserDataFromJson(ReadFixtureText("fresh.json"));
  EXPECT_EQ(UserDataToJson(fresh),
            R"({"username":"","password":"","email":"","language":-1,)"
            R"("registeredPlayfabName":false,"currentHero":"Knight","tutorialDone":false,)"
            R"("coins":0,"gems":0,"coinsLastRound":0,)"
            R"("heroUpgrades":[{"heroName":"Knight","upgradeLevel":0}],)"
            R"("weaponsBought":["Sword","Axe","Dagger","Maze","Gold Sword","Vampiric Sword",)"
            R"("Red Staff","Baton Spikes","Heavy sword","Big Hammer"],)"
            R"("enemiesBought":["Cakky","Goblin","Snaky","Snukka","Candle","Vampire","Chest",)"
            R"("Tree eyed demon"]})");
}

TEST(UserDataJson, RoundTrip) {
  UserData data = UserDataFromJson(ReadFixtureText("veteran.json"));
  // Covers a letter beyond ASCII and the characters JSON must escape: quotes, a backslash and a
  // newline.
  data.currentHero = "Ni\xC3\xB1o \"quoted\" \\ \n";
  // An empty name and a negative level are carried as they are; the reader drops an entry only
  // when its name is absent or the entry is null.
  data.heroUpgrades.push_back({"", -5});
  EXPECT_EQ(UserDataFromJson(UserDataToJson(data)), data);
}

TEST(UserDataJson, PasswordAndAbsentAccountStringsAreWrittenEmpty) {
  UserData data;
  data.password = "hunter2";
  data.email = "fan@example.com";
  const std::string text = UserDataToJson(data);
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  // rfind with position 0 matches only at the start, so this is a prefix check. The username was
  // never set and still comes out as an empty string.
  EXPECT_EQ(text.rfind(R"({"username":"","password":"","email":"fan@example.com",)", 0), 0U);
}

// The holder moves a password read from a legacy file into the credential store, so the
// reader must hand it over.
TEST(UserDataJson, ReadingKeepsThePassword) {
  EXPECT_EQ(UserDataFromJson(R"({"password":"hunter2"})").password, "hunter2");
}

TEST(UserDataJson, AbsentAndNullMembersKeepTheDefaults) {
  const UserData data = UserDataFromJson(
      R"({"email":null,"coins":7,"extra":{"a":[1,2]},"weaponsBought":["Axe",null],)"
      R"("heroUpgrades":[null,{"upgradeLevel":2},{"heroName":"Rogue"}]})");
  UserData expected;
  expected.coins = 7;
  expected.weaponsBought = {"Axe"};
  // Of the three entries read, the null and the one without a name are dropped, and Rogue, which
  // has no level, gets 0.
  expected.heroUpgrades = {{"Rogue", 0}};
  EXPECT_EQ(data, expected);
  EXPECT_EQ(UserDataFromJson("{}"), UserData{});
}

TEST(UserDataJson, IntegersAtTheEdgesOfInt32) {
  const UserData data = UserDataFromJson(R"({"coins":2147483647,"gems":-2147483648})");
  EXPECT_EQ(data.coins, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not be an int expression.
  EXPECT_EQ(data.gems, -2147483647 - 1);
}

TEST(UserDataJson, RefusesBadTextNamingTheMember) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages are matched as substrings, so some are cut short. 18446744073709551615 is the largest
  // unsigned 64-bit value and would turn into -1 if it were narrowed to 32 bits without a range
  // check; 2147483648 and -2147483649 lie just one step outside the range.
  for (const Case& c : {
           Case{"", "not valid JSON"},
           Case{R"({"coins":1)", "not valid JSON"},
           Case{"{\"username\":\"\xC3\x28\"}", "not valid JSON"},
           Case{R"({"coins":1E400})", "not valid JSON"},
           Case{"[]", "the profile must be a JSON object"},
           Case{R"({"username":5})", R"("username" must be a string)"},
           Case{R"({"coins":"5"})", R"("coins" must be an integer in the Int32 range)"},
           Case{R"({"gems":1.5})", R"("gems" must be an integer)"},
           Case{R"({"language":2147483648})", R"("language" must be an integer in the Int32)"},
           Case{R"({"coinsLastRound":-2147483649})", R"("coinsLastRound" must be an integer)"},
           Case{R"({"coins":18446744073709551615})", R"("coins" must be an integer)"},
           Case{R"({"tutorialDone":1})", R"("tutorialDone" must be true or false)"},
           Case{R"({"heroUpgrades":{}})", R"("heroUpgrades" must be an array)"},
           Case{R"({"heroUpgrades":["Knight"]})", R"("heroUpgrades"[0] must be an object)"},
           Case{R"({"heroUpgrades":[{"heroName":1}]})", R"("heroUpgrades"[0].heroName must be)"},
           Case{R"({"heroUpgrades":[{"heroName":"a","upgradeLevel":true}]})",
                R"("heroUpgrades"[0].upgradeLevel must be an integer)"},
           Case{R"({"enemiesBought":["a",3]})", R"("enemiesBought"[1] must be a string)"},
       }) {
    try {
      UserDataFromJson(c.text);
      // Reached only when nothing was thrown. An exception of another type passes the handler and
      // fails the whole test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const UserDataJsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.text << ": " << error.what();
    }
  }
}

// A record may hold bytes that are not UTF-8 (it can be filled from anywhere); writing it must
// still give valid JSON.
TEST(UserDataJson, WritingReplacesBytesThatAreNotUtf8) {
  UserData data;
  data.currentHero = "bad \xFF name";
  // The reader refuses invalid UTF-8, so getting a profile back at all shows that the written text
  // was valid. The single byte FF returns as U+FFFD, three bytes in UTF-8.
  const UserData back = UserDataFromJson(UserDataToJson(data));
  EXPECT_EQ(back.currentHero, "bad \xEF\xBF\xBD name");
}

}  // namespace
}  // namespace torchward
