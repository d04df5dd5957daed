// `torchward --headless --ephemeral`: a tool's run that plays as the game does and writes no file,
// whether its data folder is there or not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using Json = nlohmann::json;
using testing::Outcome;
using testing::RunProgram;

struct EphemeralCase {
  const char* name;
  // What the script does to the files a plain run writes.
  std::string script;

  friend void PrintTo(const EphemeralCase& ephemeral, std::ostream* out) { *out << ephemeral.name; }
};

// A walk of a few turns, a run left in progress, for the run save.
std::string Walk() {
  std::string script = "profile tutorialDone true\nscene Game\nframes 2\nstate\n";
  for (int turn = 0; turn < 6; ++turn) {
    script += "tap " + std::to_string(turn % 3) + " " + std::to_string(turn * 2 % 3) +
              "\nwait 1.5\nstate\n";
  }
  return script;
}

// A hero who dies on the first turn: the profile's save at the run's end, and the history.
std::string Death() {
  return "profile tutorialDone true\nscene Game\nframes 2\n"
         "hero health 1\nhero weapon Axe 0\ndeal 0 1 enemy Goblin 9\nstate\n"
         "tap 0 1\nwait 4\nstate\n";
}

class EphemeralProgram : public ::testing::TestWithParam<EphemeralCase> {
 protected:
  Outcome Play(const std::filesystem::path& data, bool ephemeral) {
    const std::filesystem::path file = folder_.Path() / "script.txt";
    std::ofstream(file) << GetParam().script;
    std::vector<std::string> command = {TORCHWARD_BINARY, "--headless", "--data-dir",
                                        data.string(),    "--seed",     "5",
                                        "--script",       file.string()};
    if (ephemeral) {
      command.push_back("--ephemeral");
    }
    return RunProgram(command, folder_.Path());
  }
  // The state lines without their log, which names the data folder.
  static std::vector<Json> StatesOf(const Outcome& outcome) {
    std::vector<Json> states;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
      Json state = Json::parse(line);
      state.erase("log");
      states.push_back(std::move(state));
    }
    return states;
  }
  // Each file's name with the hash of its bytes (which tell a change as well and print short)
  // and its inode, which a rename or a new link over the name changes.
  static std::vector<std::tuple<std::string, std::size_t, ino_t>> Contents(
      const std::filesystem::path& folder) {
    std::vector<std::tuple<std::string, std::size_t, ino_t>> contents;
    for (const std::string& name : FilesIn(folder)) {
      struct stat status {};
      if (std::filesystem::is_regular_file(folder / name) &&
          stat((folder / name).c_str(), &status) == 0) {
        contents.emplace_back(name, std::hash<std::string>()(testing::ReadFile(folder / name)),
                              status.st_ino);
      }
    }
    return contents;
  }
  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      names.push_back(entry.path().lexically_relative(folder).string());
    }
    return names;
  }

  testing::TemporaryDirectory folder_;
};

TEST_P(EphemeralProgram, PlaysTheSameStatesAndLeavesTheDataFolderAsItWas) {
  const std::filesystem::path plainData = folder_.Path() / "plain";
  const Outcome plain = Play(plainData, false);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_FALSE(FilesIn(plainData).empty()) << "a plain run saves: the case shows nothing";

  const std::filesystem::path emptyData = folder_.Path() / "empty";
  std::filesystem::create_directory(emptyData);
  const Outcome ephemeral = Play(emptyData, true);
  ASSERT_EQ(ephemeral.exitCode, 0) << ephemeral.err;
  EXPECT_EQ(FilesIn(emptyData), std::vector<std::string>());
  const std::vector<Json> states = StatesOf(ephemeral);
  EXPECT_FALSE(states.empty());
  EXPECT_EQ(states, StatesOf(plain));

  const std::filesystem::path absentData = folder_.Path() / "absent";
  const Outcome absent = Play(absentData, true);
  ASSERT_EQ(absent.exitCode, 0) << absent.err;
  EXPECT_FALSE(std::filesystem::exists(absentData)) << "not even the folder is made";
  EXPECT_EQ(StatesOf(absent), StatesOf(plain));
}

TEST_P(EphemeralProgram, StartsAsAFreshInstallWhateverTheFolderHolds) {
  // The folder a plain run left: its saves are neither read nor touched.
  const std::filesystem::path data = folder_.Path() / "played";
  ASSERT_EQ(Play(data, false).exitCode, 0);
  const auto before = Contents(data);

  const Outcome again = Play(data, true);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const Outcome fresh = Play(folder_.Path() / "fresh", true);
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_EQ(StatesOf(again), StatesOf(fresh));
  EXPECT_EQ(Contents(data), before);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EphemeralProgram,
                         ::testing::Values(EphemeralCase{"RunInProgress", Walk()},
                                           EphemeralCase{"RunEndedByADeath", Death()}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace torchward
