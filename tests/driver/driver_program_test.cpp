// The headless driver as outside programs use it: `torchward --headless --script` on a fresh
// data directory, its state lines read as JSON, its refusals read from standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::Outcome;
using testing::RunProgram;

// Runs the real torchward binary as a child process and judges it by its exit code, standard
// output and standard error. Play writes a script file and starts the program on it; StatesOf
// turns the printed lines into JSON, and States does both for runs that must succeed. Runs within
// one test share the data directory, so a profile saved by one is read by the next unless
// ForgetTheProfile comes between them. The tests cover the shape of a state, opening and playing a
// run, the set-up commands, replay by seed, refused scripts and where a script may come from.
class DriverProgram : public ::testing::Test {
 protected:
  // Each call overwrites the same script file but leaves the data directory as the last run left
  // it. The exit code is not checked here, so tests of failing scripts can use it too.
  Outcome Play(const std::string& script, int seed = 1) {
    const std::filesystem::path file = folder_.Path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(file) << script;
    return RunProgram({TORCHWARD_BINARY, "--headless", "--data-dir", data_.string(), "--seed",
                       std::to_string(seed), "--script", file.string()},
                      folder_.Path());
  }
  // The state lines of a run that ended well.
  std::vector<Json> States(const std::string& script, int seed = 1) {
    const Outcome outcome = Play(script, seed);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // method returns a vector. After a failure the lines that did print are still parsed.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return StatesOf(outcome);
  }
  static std::vector<Json> StatesOf(const Outcome& outcome) {
    std::vector<Json> states;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
      // Each output line must be a complete JSON document; parse throws on anything else, which
      // fails the test.
      states.push_back(Json::parse(line));
    }
    return states;
  }
  // Removes the whole data directory, so the next run starts on a fresh profile just as the first
  // one did.
  void ForgetTheProfile() { std::filesystem::remove_all(data_); }

  testing::TemporaryDirectory folder_;
  // Built from folder_, so it has to stay declared after it: members are initialised in
  // declaration order.
  std::filesystem::path data_ = folder_.Path() / "data";
};

// The card a state shows at that place, null when none lies there.
Json CardAt(const Json& state, int row, int column) {
  for (const Json& card : state["cards"]) {
    // Two numbers in braces make a JSON array, so this compares with [row, column].
    if (card["pos"] == Json({row, column})) {
      return card;
    }
  }
  // A null result is still usable by callers: indexing it with a key gives null again, so a
  // missing card shows up as a failed comparison and not as a crash.
  return nullptr;
}

constexpr const char* kOpenRun = "profile tutorialDone true\nscene Game\nframes 2\n";

// The comment and the blank line of the script print nothing, so exactly one state is expected.
TEST_F(DriverProgram, AScriptStartsOnTheMenuWithNoRun) {
  const Outcome outcome = Play("# nothing yet\n\nstate\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const std::vector<Json> states = StatesOf(outcome);
  ASSERT_EQ(states.size(), 1u);
  const Json& menu = states[0];
  std::vector<std::string> members;
  // The plain Json type sorts its keys, so the order in which members were written can only be
  // seen through ordered_json. Parsing the whole output at once works because it was just found to
  // hold a single line.
  const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(outcome.out);
  for (const auto& member : inOrder.items()) {
    members.push_back(member.key());
  }
  EXPECT_EQ(members, (std::vector<std::string>{
                         "scene", "frame", "time", "busy", "monsterSkill", "hero", "cards", "run",
                         "couldDownHability", "couldDownAd", "profile", "panels", "log", "screen"}))
      << "the design's members in its order, then our own";
  EXPECT_EQ(menu["scene"], "Menu");
  EXPECT_TRUE(menu["frame"].is_number_integer());
  EXPECT_TRUE(menu["time"].is_number_float());
  EXPECT_TRUE(menu["busy"].is_boolean());
  EXPECT_TRUE(menu["hero"].is_null());
  EXPECT_EQ(menu["cards"], Json::array());
  EXPECT_EQ(menu["run"], Json({{"coins", 0}, {"gems", 0}, {"tier", 0}}));
  EXPECT_EQ(menu["profile"]["currentHero"], "Knight") << "the fresh profile's JSON form";
  EXPECT_TRUE(menu["panels"].is_array());
  EXPECT_TRUE(menu["log"].is_array());
}

// The parameter is the script line that opens the run, so the menu's button and the direct scene
// command must lead to the same start.
class DriverProgramOpensARun : public DriverProgram,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(DriverProgramOpensARun, WithTheHeroInTheMiddleOfNineCards) {
  const std::vector<Json> states =
      States("profile tutorialDone true\n" + GetParam() + "\nframes 2\nstate\n");
  ASSERT_EQ(states.size(), 1u);
  const Json& run = states[0];
  EXPECT_EQ(run["scene"], "Game");
  const Json& hero = run["hero"];
  ASSERT_TRUE(hero.is_object()) << run.dump();
  EXPECT_EQ(hero["name"], "Knight");
  EXPECT_TRUE(hero["health"].is_number_integer());
  EXPECT_TRUE(hero["maxHealth"].is_number_integer());
  EXPECT_TRUE(hero["damage"].is_number_integer());
  EXPECT_TRUE(hero["weapon"].is_string() || hero["weapon"].is_null());
  EXPECT_TRUE(hero["effect"].is_string());
  EXPECT_TRUE(hero["isRaged"].is_boolean());
  EXPECT_TRUE(hero["isImmortal"].is_boolean());
  EXPECT_EQ(hero["pos"], Json({1, 1}));
  // The hero's own card counts among the nine, which is why the centre slot is looked up below as
  // a card of kind Hero.
  ASSERT_EQ(run["cards"].size(), 9u);
  const std::set<std::string> kinds = {"None", "Enemy", "Hero", "Item", "Weapon"};
  for (const Json& card : run["cards"]) {
    EXPECT_TRUE(kinds.contains(card["kind"].get<std::string>())) << card.dump();
    EXPECT_TRUE(card["name"].is_string()) << card.dump();
    // These three members are present on every card and are null where they do not apply, such as
    // the value of an enemy.
    for (const char* number : {"health", "value", "damage"}) {
      EXPECT_TRUE(card[number].is_number_integer() || card[number].is_null()) << card.dump();
    }
    // The members maxHealth and type are left out altogether for other kinds, so their presence is
    // compared with the kind in both directions.
    const bool enemy = card["kind"] == "Enemy";
    EXPECT_EQ(card.contains("maxHealth"), enemy) << card.dump();
    EXPECT_EQ(card.contains("type"), enemy) << card.dump();
    if (enemy) {
      EXPECT_TRUE(card["maxHealth"].is_number_integer()) << card.dump();
      EXPECT_TRUE(card["type"].is_string()) << card.dump();
    }
  }
  EXPECT_EQ(CardAt(run, 1, 1)["kind"], "Hero");
  EXPECT_EQ(run["couldDownHability"], 10);
  EXPECT_EQ(run["couldDownAd"], 1);
  EXPECT_FALSE(run["busy"]);
}

INSTANTIATE_TEST_SUITE_P(ByTheMenuOrByName, DriverProgramOpensARun,
                         ::testing::Values("press PlayGame", "scene Game"));

// The slot beside the centre is emptied first, so the outcome does not depend on what the seed
// dealt there.
TEST_F(DriverProgram, ATapWalksTheHeroIntoAnEmptyNeighbour) {
  const std::vector<Json> states =
      States(std::string(kOpenRun) + "deal 1 2 empty\nstate\ntap 1 2\nwait 1\nstate\n");
  ASSERT_EQ(states.size(), 2u);
  // The tap steps one frame itself and a second is 60 fixed steps, hence 1 + 60 = 61.
  EXPECT_EQ(states[1]["frame"].get<int>() - states[0]["frame"].get<int>(), 61)
      << "the tap's frame and a second's";
  EXPECT_EQ(states[1]["hero"]["pos"], Json({1, 2}));
  // One turn was played, so the ability's countdown went from 10 to 9.
  EXPECT_EQ(states[1]["couldDownHability"], 9);
  EXPECT_EQ(states[1]["cards"].size(), 9u) << "the board refilled";
}

// The script has two halves: set-ups checked within the same run, then a second start of the
// program to see what reached the disk. The dealt slots surround the hero at 1 1 and leave that
// slot alone. Names may contain spaces; the number after them is the last word, as in "Gold Sword
// 8".
TEST_F(DriverProgram, TheSetUpsShowInTheNextStateAndTheProfileIsSaved) {
  const std::vector<Json> states = States(std::string(kOpenRun) +
                                          "state\n"
                                          "deal 0 1 enemy Goblin 4\n"
                                          "deal 2 1 weapon Gold Sword 8\n"
                                          "deal 1 0 item Small Potion 2\n"
                                          "hero health 13\n"
                                          "hero weapon Axe 5\n"
                                          "runcoins 130\n"
                                          "profile coins 77\n"
                                          "profile enemiesBought + Lich\n"
                                          "state\n");
  ASSERT_EQ(states.size(), 2u);
  const Json& set = states[1];
  EXPECT_EQ(set["frame"], states[0]["frame"]) << "set-ups step no frame";
  // The whole object is compared, so an extra or missing member of an enemy card fails as well as
  // a wrong value.
  EXPECT_EQ(CardAt(set, 0, 1), Json({{"pos", {0, 1}},
                                     {"kind", "Enemy"},
                                     {"name", "Goblin"},
                                     {"health", 4},
                                     {"value", nullptr},
                                     {"damage", nullptr},
                                     {"maxHealth", 4},
                                     {"type", "Goblin"}}));
  EXPECT_EQ(CardAt(set, 2, 1)["kind"], "Weapon");
  EXPECT_EQ(CardAt(set, 2, 1)["value"], 8);
  EXPECT_EQ(CardAt(set, 1, 0)["name"], "Small Potion");
  EXPECT_EQ(CardAt(set, 1, 0)["value"], 2);
  EXPECT_EQ(set["hero"]["health"], 13);
  EXPECT_EQ(set["hero"]["weapon"], "Axe");
  EXPECT_EQ(set["hero"]["damage"], 5);
  // The weapon's damage appears twice in a state, under the hero and on the card in the hero's
  // slot, and the two must agree.
  EXPECT_EQ(CardAt(set, 1, 1)["damage"], 5);
  EXPECT_EQ(set["run"]["coins"], 130);
  EXPECT_EQ(set["run"]["tier"], 1);
  EXPECT_EQ(set["profile"]["coins"], 77);
  EXPECT_EQ(set["profile"]["enemiesBought"].back(), "Lich");

  // A new process on the same data directory. Its script sets nothing, so these values can only
  // come from the saved profile.
  const std::vector<Json> next = States("state\n");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["profile"]["coins"], 77) << "the next start reads the saved profile";
  EXPECT_EQ(next[0]["profile"]["enemiesBought"].back(), "Lich");
}

TEST_F(DriverProgram, TheSameSeedAndScriptReplayTheSameRun) {
  std::string script = kOpenRun;
  for (int turn = 0; turn < 25; ++turn) {
    // The taps cycle through the slots 0 0, 1 2 and 2 1: turn 1 gives row 1 and column 2, turn 2
    // gives row 2 and column 4 % 3 = 1.
    script += "tap " + std::to_string(turn % 3) + " " + std::to_string(turn * 2 % 3) +
              "\nwait 1.5\nstate\n";
  }
  const Outcome first = Play(script, 7);
  // Without this the second run would start from the profile the first one saved, and the profile
  // is part of every state compared.
  ForgetTheProfile();
  const Outcome second = Play(script, 7);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(StatesOf(first).size(), 25u);
  // The raw text is compared, so frame numbers, times and logs must repeat too, not only the
  // boards.
  EXPECT_EQ(first.out, second.out);
  ForgetTheProfile();
  const Outcome other = Play(script, 8);
  EXPECT_NE(StatesOf(other).front()["cards"], StatesOf(first).front()["cards"])
      << "the seed deals the board";
}

// A script with one bad line, and a part of the message expected for it on standard error.
struct BadScript {
  std::string script;
  std::string error;

  // gtest finds this by argument-dependent lookup and prints the expected error as the parameter's
  // description instead of the bytes of the struct.
  friend void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.error; }
};

class DriverProgramRefuses : public DriverProgram,
                             public ::testing::WithParamInterface<BadScript> {};

// Each script asks for a state before and after its bad line. One printed state therefore shows
// that lines are carried out as they come, not held back until the whole script has been read, and
// that nothing runs after the mistake.
TEST_P(DriverProgramRefuses, TheFirstBadLineAndStops) {
  const Outcome outcome = Play(GetParam().script);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find(GetParam().error), std::string::npos) << outcome.err;
  EXPECT_EQ(StatesOf(outcome).size(), 1u) << "the state before it, none after";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverProgramRefuses,
    ::testing::Values(
        BadScript{"state\nframes 2\nfly away\nstate\n", "line 3: unknown command \"fly\""},
        BadScript{"# a walk\n\nstate\ntap 4 4\nstate\n", "line 4: tap: ROW"},
        BadScript{"state\ndeal 0 1 enemy Goblin 4\nstate\n", "line 2: deal needs a run"},
        BadScript{"state\nscene Dungeon\nstate\n", "line 2: scene: no scene named \"Dungeon\""},
        BadScript{"state\npress Launch\nstate\n", "line 2: no button named \"Launch\""},
        BadScript{"state\nprofile gold 3\nstate\n", "line 2: profile: the profile has no member"},
        BadScript{std::string(kOpenRun) + "state\ndeal 0 1 enemy Dragon 3\nstate\n",
                  "line 5: No enemy named \"Dragon\""}));

TEST_F(DriverProgram, AScriptComesFromStandardInputOrFromAFileThatMustExist) {
  const std::filesystem::path file = folder_.Path() / "piped.txt";
  std::ofstream(file) << "frames 2\nstate\n";
  // The shell is there only for the redirection. The arguments after the command string become $0,
  // $1 and $2, so paths are never spliced into shell text and may contain spaces, and exec makes
  // the exit code the program's own.
  const Outcome piped = RunProgram({"/bin/sh", "-c",
                                    "exec \"$0\" --headless --data-dir \"$1\" "
                                    "--script - < \"$2\"",
                                    TORCHWARD_BINARY, data_.string(), file.string()},
                                   folder_.Path());
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  const std::vector<Json> states = StatesOf(piped);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["frame"], 3) << "the first frame, then two";

  // A script that cannot be opened ends with the same exit code as a bad line, but before any
  // state is printed.
  const Outcome missing = RunProgram({TORCHWARD_BINARY, "--headless", "--data-dir", data_.string(),
                                      "--script", (folder_.Path() / "absent.txt").string()},
                                     folder_.Path());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("absent.txt"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace torchward
