// The profile holder on the shipped content: first start, loading, repairs, the password's
// move into the credential store, the legacy file, purchases and the backend push.
#include "profile/user_settings_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemy_repository.h"
#include "content/hero_repository.h"
#include "content/lookup_error.h"
#include "content/weapon_repository.h"
#include "profile/profile_fixtures.h"
#include "profile/user_data_json.h"
#include "support/game_fixture.h"

namespace torchward {
namespace {

using testing::GameFixture;
using testing::ReadBytes;
using testing::SharedFixture;
using testing::StoredProfile;
using testing::StoreProfile;
using testing::WriteBytes;

constexpr const char* kPasswordKey = UserSettingsRepository::kPasswordKey;

// The JSON writer empties the password, so two profiles differing only there would print alike. It
// is added from the record itself, with an absent password told apart from an empty one.
std::string Describe(const UserData& profile) {
  return UserDataToJson(profile) + " password " +
         (profile.password ? "\"" + *profile.password + "\"" : "absent");
}

// A macro rather than a function, so that a failure is reported at the test's own line. Both
// arguments are evaluated a second time for the message when the comparison fails, so they should
// have no side effects.
#define EXPECT_SAME_PROFILE(actual, expected) \
  EXPECT_TRUE((actual) == (expected)) << Describe(actual) << "\nexpected\n" << Describe(expected)

// The holder reads the profile when Instance() first creates it. Tests that need a certain file on
// disk must therefore write it before that call; afterwards it would go unnoticed until the next
// screen.
class UserSettingsRepositoryTest : public ::testing::Test {
 protected:
  std::filesystem::path ProfilePath() const { return game.DataFile("userData.bin"); }
  UserData Stored() const { return StoredProfile(ProfilePath()); }

  GameFixture game;
};

TEST_F(UserSettingsRepositoryTest, FirstStartSavesTheFreshProfile) {
  const std::string folder = game.dataDir.Path().string();
  UserSettingsRepository& holder = UserSettingsRepository::Instance();

  // Compared byte for byte with the fixture, which fixes the file format as well as the values.
  // The file exists only because creating the holder above saved it.
  EXPECT_EQ(ReadBytes(ProfilePath()), ReadBytes(SharedFixture("nrbf/fresh.bin")));
  EXPECT_SAME_PROFILE(holder.UserData, test::FixtureJson("fresh.json"));
  EXPECT_EQ(holder.UserData.language, -1);
  EXPECT_EQ(holder.UserData.currentHero, "Knight");
  // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
  // inside the braces.
  EXPECT_EQ(holder.UserData.heroUpgrades, (std::vector<HeroUpgrades>{{"Knight", 0}}));

  const auto errors = game.log.Texts(engine::LogLevel::kError);
  // With neither file present, the failed attempt at the legacy file is the only error. ASSERT
  // stops the test here, since errors[0] below needs an element.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(game.log.Texts());
  const std::string legacy = "Exception loading " + folder + "/userData.json data! ";
  EXPECT_EQ(errors[0].rfind(legacy, 0), 0u) << errors[0];
  EXPECT_GT(errors[0].size(), legacy.size()) << "the failure's message follows";
  EXPECT_EQ(game.log.Texts(engine::LogLevel::kPlain),
            (std::vector<std::string>{"Saving fresh data"}));

  // The catalogues are filled for the fresh unlocks.
  EXPECT_EQ(WeaponRepository::Instance().PlayerWeapons.size(), 10u);
  EXPECT_EQ(EnemyRepository::Instance().PlayerEnemies.size(), 8u);
  EXPECT_FALSE(HeroRepository::Instance().Heroes.empty());

  EXPECT_EQ(holder.GetUpgradesForHero("Knight"), 0);
  // A hero without an entry reads as 0, the same as one owned at level 0, so this getter alone
  // cannot tell whether a hero is owned.
  EXPECT_EQ(holder.GetUpgradesForHero("knight"), 0);
  EXPECT_EQ(holder.GetUpgradesForHero("Wizard"), 0);
}

TEST_F(UserSettingsRepositoryTest, AStoredProfileIsLoadedAsItIs) {
  const std::optional<std::string> veteran = ReadBytes(SharedFixture("nrbf/veteran.bin"));
  ASSERT_TRUE(veteran);
  WriteBytes(ProfilePath(), *veteran);
  UserSettingsRepository& holder = UserSettingsRepository::Instance();

  EXPECT_SAME_PROFILE(holder.UserData, test::FixtureJson("veteran.json"));
  EXPECT_FALSE(game.log.Contains("Saving fresh data"));
  EXPECT_TRUE(game.log.Texts(engine::LogLevel::kError).empty())
      << ::testing::PrintToString(game.log.Texts());
  // Compares the optionals, so a file that had vanished would fail here as well.
  EXPECT_EQ(ReadBytes(ProfilePath()), veteran) << "loading writes nothing";
  EXPECT_EQ(holder.GetUpgradesForHero("Wizard"), 21);
  EXPECT_EQ(holder.GetUpgradesForHero("Rogue"), 1);
  EXPECT_EQ(WeaponRepository::Instance().PlayerWeapons.size(), 11u);
  EXPECT_EQ(EnemyRepository::Instance().PlayerEnemies.size(), 10u);
  // The veteran's current hero is the Wizard at level 21, and the active hero is given without
  // upgrades, so each upgrade adds one health. Unlike the profile's keys, the name is found here
  // in lower case.
  EXPECT_EQ(HeroRepository::Instance().GetHeroWithUpgradesByName("wizard").health,
            HeroRepository::Instance().GetCurrentActiveHero()->health + 21);
}

// Repairs are made in memory at creation and reach the file with the next save.
TEST(UserSettingsRepositoryRepairs, RepairsALoadedProfile) {
  struct Case {
    const char* what;
    void (*damage)(UserData&);
    void (*repair)(UserData&);
  };
  // Language 0 and below becomes -1, while 1 is kept. One absent account string empties the
  // account: losing just the e-mail also clears the user name. A missing password clears all
  // three.
  const Case cases[] = {
      {"language 0", [](UserData& p) { p.language = 0; }, [](UserData& p) { p.language = -1; }},
      {"language -7", [](UserData& p) { p.language = -7; }, [](UserData& p) { p.language = -1; }},
      {"language 1 stays", [](UserData& p) { p.language = 1; }, [](UserData&) {}},
      {"no weapons", [](UserData& p) { p.weaponsBought.clear(); },
       [](UserData& p) { p.weaponsBought = UserSettingsRepository::DefaultWeapons(); }},
      {"no enemies", [](UserData& p) { p.enemiesBought.clear(); },
       [](UserData& p) { p.enemiesBought = UserSettingsRepository::DefaultEnemies(); }},
      {"no user name", [](UserData& p) { p.username.reset(); },
       [](UserData& p) { p.username = p.email = ""; }},
      {"no e-mail", [](UserData& p) { p.email.reset(); },
       [](UserData& p) { p.username = p.email = ""; }},
      {"no password", [](UserData& p) { p.password.reset(); },
       [](UserData& p) { p.username = p.email = p.password = ""; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repairs run when the holder is created, so each case needs a game of its own rather than one
    // shared by the loop.
    GameFixture screen;
    UserData stored = test::FixtureJson("veteran.json");
    // Short lists that differ from the defaults: the cases that leave them alone show that only an
    // empty list is refilled, not one that merely lacks default names.
    stored.weaponsBought = {"Axe"};
    stored.enemiesBought = {"Goblin"};
    c.damage(stored);
    StoreProfile(screen.DataFile("userData.bin"), stored);
    // Starts from the damaged profile, so whatever the repair does not name must come through
    // loading unchanged.
    UserData expected = stored;
    c.repair(expected);

    UserSettingsRepository& holder = UserSettingsRepository::Instance();
    EXPECT_SAME_PROFILE(holder.UserData, expected);
    // The holder is already repaired in memory at this point, while the file still carries the
    // damage.
    EXPECT_SAME_PROFILE(StoredProfile(screen.DataFile("userData.bin")), stored)
        << "not saved until the next save";
    holder.Save();
    EXPECT_SAME_PROFILE(StoredProfile(screen.DataFile("userData.bin")), expected);
  }
}

TEST_F(UserSettingsRepositoryTest, APasswordInTheProfileFileMovesToTheCredentialStore) {
  // The stored profile keeps the password text, unlike the JSON form, which would write it empty.
  // That is how the file comes to hold one before the holder is created.
  UserData stored = test::FixtureJson("veteran.json");
  stored.password = "s3cret-pass";
  StoreProfile(ProfilePath(), stored);
  UserSettingsRepository& holder = UserSettingsRepository::Instance();

  EXPECT_EQ(holder.UserData.password, "");
  EXPECT_EQ(game.credentials->Get(kPasswordKey), "s3cret-pass");
  EXPECT_EQ(holder.UserData.username, "dungeonfan") << "the account's other fields stay";
  // Loading and moving the password may log, but no line may contain its text.
  for (const engine::LogCapture::Line& line : game.log.Lines()) {
    EXPECT_EQ(line.text.find("s3cret-pass"), std::string::npos) << line.text;
  }
  // Gone from the disk at once, and no save afterwards brings it back through the backup.
  EXPECT_EQ(ReadBytes(ProfilePath())->find("s3cret-pass"), std::string::npos);
  holder.Save();
  for (const char* name : {"userData.bin", "userData.bin.bak"}) {
    const std::optional<std::string> bytes = ReadBytes(game.DataFile(name));
    // Both files have to exist, so a backup that was never made fails the test instead of passing
    // the search below by default.
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(bytes->find("s3cret-pass"), std::string::npos) << name;
  }
  EXPECT_EQ(holder.UserDataToString().find("s3cret-pass"), std::string::npos);
}

TEST_F(UserSettingsRepositoryTest, TheLegacyFileIsReadOnlyWhenThereIsNoProfileFile) {
  UserData legacy = test::FixtureJson("veteran.json");
  legacy.coins = 42;
  legacy.password = "legacy-pass";
  std::string text = UserDataToJson(legacy);
  // The JSON writer empties the password; a legacy file may still carry one.
  const std::string emptyPassword = R"("password":"")";
  // If the writer's text did not contain the empty password, find would give npos and replace
  // would throw, so the test cannot quietly go on without a password in the file.
  text.replace(text.find(emptyPassword), emptyPassword.size(), R"("password":"legacy-pass")");
  WriteBytes(game.DataFile("userData.json"), text);

  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  EXPECT_EQ(holder.UserData.coins, 42);
  EXPECT_EQ(holder.UserData.currentHero, "Wizard");
  EXPECT_EQ(holder.UserData.password, "");
  EXPECT_EQ(game.credentials->Get(kPasswordKey), "legacy-pass");
  EXPECT_FALSE(game.log.Contains("Saving fresh data"));
  // Loading from the legacy file leaves the profile in memory only. This differs from a password
  // found in userData.bin, where that file is rewritten at once.
  EXPECT_FALSE(std::filesystem::exists(ProfilePath())) << "nothing saved at creation";

  holder.Save();
  EXPECT_EQ(Stored().coins, 42);
  EXPECT_EQ(ReadBytes(game.DataFile("userData.json")), text) << "the legacy file is never written";

  // Once the profile file exists, the legacy file is no longer read.
  WriteBytes(game.DataFile("userData.json"), "{\"coins\":7}");
  game.NextScreen();
  // The next screen loads the profile anew, so the holder is fetched again instead of through the
  // earlier reference. Getting 42 rather than 7 shows that userData.bin was chosen.
  EXPECT_EQ(UserSettingsRepository::Instance().UserData.coins, 42);
}

TEST(UserSettingsRepositoryLegacy, AnUnreadableLegacyFileGivesAFreshProfile) {
  struct Case {
    const char* text;
    const char* errorStart;
  };
  // An empty file has its own message, while text that fails to parse or has the wrong shape is
  // reported as an exception. The last two cases are valid JSON, so they fail on the profile's
  // rules and not on syntax.
  const Case cases[] = {
      {"", "Cannot load "},
      {"{\"coins\": 12", "Exception loading "},
      {"[1, 2]", "Exception loading "},
      {"{\"coins\": \"many\"}", "Exception loading "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameFixture screen;
    WriteBytes(screen.DataFile("userData.json"), c.text);
    const UserData& profile = UserSettingsRepository::Instance().UserData;
    EXPECT_SAME_PROFILE(profile, UserSettingsRepository::FreshProfile());
    EXPECT_TRUE(screen.log.Contains("Saving fresh data"));
    const auto errors = screen.log.Texts(engine::LogLevel::kError);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(screen.log.Texts());
    const std::string expected =
        std::string(c.errorStart) + screen.dataDir.Path().string() + "/userData.json data!";
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
    // The fallback is also saved, with the same bytes as on a first start, so from then on
    // userData.bin exists and is the file that gets read.
    EXPECT_EQ(ReadBytes(screen.DataFile("userData.bin")),
              ReadBytes(SharedFixture("nrbf/fresh.bin")));
  }
}

TEST_F(UserSettingsRepositoryTest, UpgradesRecordOwnedHeroesAndSave) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  // Drops what creating the holder logged, so that the exact list of messages at the end holds
  // just the upgrades.
  game.log.Clear();
  holder.Upgrade("Knight");
  holder.Upgrade("Wizard");
  holder.Upgrade("Knight");
  holder.Upgrade("knight");  // another name as far as the profile knows
  // Knight goes from 0 to 2. Wizard and knight had no entry, so their first upgrade adds one at
  // level 1, at the end of the list and in the order of the calls.
  const std::vector<HeroUpgrades> expected = {{"Knight", 2}, {"Wizard", 1}, {"knight", 1}};
  EXPECT_EQ(holder.UserData.heroUpgrades, expected);
  EXPECT_EQ(Stored().heroUpgrades, expected);
  EXPECT_EQ(holder.GetUpgradesForHero("Wizard"), 1);
  EXPECT_EQ(holder.GetUpgradesForHero("Knight"), 2);
  EXPECT_EQ(game.log.Texts(), (std::vector<std::string>{"Upgrading Knight", "Upgrading Wizard",
                                                        "Upgrading Knight", "Upgrading knight"}));
}

TEST_F(UserSettingsRepositoryTest, UnlocksAppendNewNamesAndAlwaysSave) {
  struct Case {
    void (UserSettingsRepository::*buy)(const std::string&);
    std::vector<std::string> UserData::*list;
    const char* owned;
    const char* fresh;
  };
  const Case cases[] = {
      {&UserSettingsRepository::BuyWeapon, &UserData::weaponsBought, "Axe", "Mace"},
      {&UserSettingsRepository::BuyEnemy, &UserData::enemiesBought, "Goblin", "Rats"},
  };
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  // Runs from 1 to 4 across both cases, so each purchase is checked against a number that no
  // earlier save can have written.
  int coins = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fresh);
    const std::vector<std::string> before = holder.UserData.*c.list;
    // An unsaved change shows whether the purchase saved the profile.
    holder.UserData.coins = ++coins;
    game.log.Clear();
    (holder.*c.buy)(c.owned);
    // A name already owned is not appended twice, yet the profile is saved all the same, as the
    // stored coins show.
    EXPECT_EQ(holder.UserData.*c.list, before);
    EXPECT_EQ(game.log.Texts(), (std::vector<std::string>{"ya lo tienes"}));
    EXPECT_EQ(Stored().coins, coins);

    holder.UserData.coins = ++coins;
    game.log.Clear();
    (holder.*c.buy)(c.fresh);
    std::vector<std::string> after = before;
    after.push_back(c.fresh);
    EXPECT_EQ(holder.UserData.*c.list, after);
    EXPECT_EQ(Stored().*c.list, after);
    EXPECT_EQ(Stored().coins, coins);
    // A new unlock logs nothing; only the repeated one above leaves a message.
    EXPECT_TRUE(game.log.Lines().empty());
  }
}

// Unlocks reach the dealing lists at the next screen's fill.
TEST_F(UserSettingsRepositoryTest, AnUnlockIsDealtFromTheNextScreenOn) {
  UserSettingsRepository::Instance().BuyEnemy("Rats");
  UserSettingsRepository::Instance().BuyWeapon("Mace");
  // The profile already lists both names, but the catalogues were filled before the purchases, so
  // the lookups still throw.
  EXPECT_THROW(EnemyRepository::Instance().GetEnemyByName("Rats"), LookupError);
  EXPECT_THROW(WeaponRepository::Instance().GetWeaponPlayerList("Mace"), LookupError);
  game.NextScreen();
  EXPECT_EQ(EnemyRepository::Instance().GetEnemyByName("Rats")->name, "Rats");
  EXPECT_EQ(WeaponRepository::Instance().GetWeaponPlayerList("Mace").name, "Mace");
  // The eight enemies of the fresh profile plus Rats.
  EXPECT_EQ(EnemyRepository::Instance().PlayerEnemies.size(), 9u);
}

TEST_F(UserSettingsRepositoryTest, EverySaveIsAnnounced) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  // Read after the holder exists, because a first start saves the fresh profile and that save must
  // not be counted.
  const int saves = game.announced.saves;
  holder.UserData.coins = 77;
  holder.Save();
  holder.BuyWeapon("Mace");
  EXPECT_EQ(Stored().coins, 77);
  // One from Save and one from inside BuyWeapon.
  EXPECT_EQ(game.announced.saves, saves + 2);
}

TEST_F(UserSettingsRepositoryTest, TheJsonFormRoundTripsAndABackendCopyReplacesTheProfile) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  const std::string fresh = holder.UserDataToString();
  EXPECT_EQ(fresh.rfind(R"({"username":"","password":"","email":"","language":-1,)", 0), 0u)
      << fresh;
  // The holder's own text is accepted back and gives the fresh profile again, so what is pushed to
  // the backend can also be read from it.
  EXPECT_TRUE(holder.StringToLocalUserData(fresh));
  EXPECT_SAME_PROFILE(holder.UserData, UserSettingsRepository::FreshProfile());

  // A known value in the store, so the check below can tell the three outcomes apart: kept,
  // overwritten by the copy's password, or erased.
  game.credentials->Set(kPasswordKey, "kept");
  holder.UserData.coins = 500;
  EXPECT_TRUE(holder.StringToLocalUserData(
      R"({"username":"fan","password":"from-backend","email":"f@x","currentHero":"Rogue"})"));
  EXPECT_EQ(holder.UserData.password, "");
  EXPECT_EQ(holder.UserData.username, "fan");
  // The copy has no coins member, so the default 0 takes the place of the 500 set above.
  EXPECT_EQ(holder.UserData.coins, 0) << "replaced, not merged";
  // A password in a backend copy is dropped, not moved into the store as one from a profile file
  // is.
  EXPECT_EQ(game.credentials->Get(kPasswordKey), "kept");
  // The catalogues keep following the previous profile until the next screen.
  EXPECT_EQ(WeaponRepository::Instance().PlayerWeapons.size(), 10u);
}

TEST_F(UserSettingsRepositoryTest, ABadBackendCopyChangesNothing) {
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  // Differs from the default 0, so a copy applied in part, or a reset to a fresh profile, would
  // show in the comparison.
  holder.UserData.coins = 321;
  const UserData before = holder.UserData;
  // The list mixes broken syntax, valid JSON that is not an object, such as null, and objects with
  // a member of the wrong type. All of them return false and log exactly one error.
  for (const char* text : {"", "not json", "[1,2]", "null", R"({"coins":"many"})",
                           R"({"coins":1.5})", R"({"heroUpgrades":{"a":1}})", "{\"coins\":3"}) {
    SCOPED_TRACE(text);
    // Cleared for each text, otherwise the errors would add up and the count of one would hold
    // just for the first.
    game.log.Clear();
    EXPECT_FALSE(holder.StringToLocalUserData(text));
    EXPECT_SAME_PROFILE(holder.UserData, before);
    EXPECT_EQ(game.log.Texts(engine::LogLevel::kError).size(), 1u);
  }
}

}  // namespace
}  // namespace torchward
