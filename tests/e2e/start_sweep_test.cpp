// What a game killed in the middle of its writes leaves behind, met by the next start: every
// temporary file of a writer that no longer runs is cleared away, whichever file it was
// writing, and nothing else is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/interrupted_write_support.h"
#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using testing::Outcome;
using testing::RunProgram;

std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      names.insert(std::filesystem::relative(entry.path(), folder).string());
    }
  }
  return names;
}

TEST(StartSweep, TheStartRemovesTheTemporaryFilesOfWritersThatNoLongerRun) {
  const testing::TemporaryDirectory folder;
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data / "screenshots");
  const testing::RunningProcess otherGame;
  const std::string killed = std::to_string(testing::IdOfAFinishedProcess());
  const std::string running = std::to_string(otherGame.Id());
  const std::set<std::string> torn = {
      ".userData.bin.tmp-" + killed + "-0",
      ".profile-revision.json.tmp-" + killed + "-1",
      ".run.json.tmp-" + killed + "-2",
      ".settings.json.tmp-" + killed + "-3",
      ".prefs.json.tmp-" + killed + "-4",
      ".history.json.tmp-" + killed + "-5",
      ".pending-backend.json.tmp-" + killed + "-6",
      "screenshots/.shot.png.tmp-" + killed + "-7",
  };
  const std::set<std::string> others = {
      ".prefs.json.tmp-" + running + "-0",  // another game on this folder may be writing it
      "notes.txt",
      "screenshots/shot.png",
  };
  for (const std::set<std::string>* names : {&torn, &others}) {
    for (const std::string& name : *names) {
      std::ofstream(data / name, std::ios::binary) << "half written";
    }
  }

  const Outcome outcome =
      RunProgram({TORCHWARD_BINARY, "--headless", "--data-dir", data.string(), "--frames", "3"},
                 folder.Path());

  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const std::set<std::string> left = FilesBelow(data);
  for (const std::string& name : torn) {
    EXPECT_FALSE(left.contains(name)) << name;
  }
  for (const std::string& name : others) {
    EXPECT_TRUE(left.contains(name)) << name;
    EXPECT_EQ(testing::ReadFile(data / name), "half written") << name;
  }
  EXPECT_NE(outcome.err.find("Removed " + std::to_string(torn.size()) +
                             " temporary files that interrupted writes left in " + data.string()),
            std::string::npos)
      << outcome.err;
}

}  // namespace
}  // namespace torchward
