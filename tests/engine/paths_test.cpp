/*
 * Fixes how the data folder is chosen and how it is created. ResolveDataDirectory is handed its
 * four sources directly, DataDirectory takes them from the override and the environment, and
 * EnsureDataDirectory makes the chosen folder on disk. The override is shared by the whole
 * process, so PathsOverride clears it after each test, and ScopedEnvironment sets or unsets a
 * variable for the length of a scope.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/scoped_environment.h"
#include "support/temporary_directory.h"

namespace torchward::engine {
namespace {

using torchward::testing::ScopedEnvironment;
using torchward::testing::TemporaryDirectory;

struct ResolveCase {
  const char* what;
  Paths::Sources sources;
  std::filesystem::path expected;
};

TEST(Paths, ResolveDataDirectoryTakesTheFirstUsableSource) {
  // The sources stand in order of precedence: override, TORCHWARD_DATA_DIR, XDG_DATA_HOME, HOME.
  // The first two are taken as they are, while the others get a subfolder added, so "/x" becomes
  // "/x/torchward".
  const ResolveCase cases[] = {
      {"the override wins", {"/o", "/t", "/x", "/h"}, "/o"},
      {"then TORCHWARD_DATA_DIR", {"", "/t", "/x", "/h"}, "/t"},
      {"then an absolute XDG_DATA_HOME", {"", "", "/x", "/h"}, "/x/torchward"},
      {"a relative XDG_DATA_HOME is ignored",
       {"", "", "x/data", "/h"},
       "/h/.local/share/torchward"},
      {"empty values count as unset", {"", "", "", "/h"}, "/h/.local/share/torchward"},
      {"no home at all", {"", "", "", ""}, "torchward-data"},
  };
  for (const ResolveCase& c : cases) {
    EXPECT_EQ(Paths::ResolveDataDirectory(c.sources), c.expected) << c.what;
  }
}

class PathsOverride : public ::testing::Test {
 protected:
  // An empty path removes the override; left in place, it would decide the folder for later tests
  // in the same process.
  void TearDown() override { Paths::SetDataDirectory({}); }
};

TEST_F(PathsOverride, DataDirectoryReadsTheEnvironmentUntilOverridden) {
  const ScopedEnvironment dataDir("TORCHWARD_DATA_DIR", "/from/environment");
  EXPECT_EQ(Paths::DataDirectory(), "/from/environment");

  Paths::SetDataDirectory("/from/command/line");
  EXPECT_EQ(Paths::DataDirectory(), "/from/command/line");

  Paths::SetDataDirectory({});
  EXPECT_EQ(Paths::DataDirectory(), "/from/environment");
}

TEST_F(PathsOverride, DataDirectoryFallsBackToXdgThenHome) {
  const ScopedEnvironment dataDir("TORCHWARD_DATA_DIR", std::nullopt);
  const ScopedEnvironment home("HOME", "/home/player");
  {
    // Lives in its own block so that it has ended before the next guard takes hold of the same
    // variable.
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(Paths::DataDirectory(), "/data/torchward");
  }
  // Unset on purpose, because the machine that runs the tests may have a value of its own, which
  // would win over HOME.
  const ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(Paths::DataDirectory(), "/home/player/.local/share/torchward");
}

TEST_F(PathsOverride, EnsureDataDirectoryCreatesAPrivateFolderWithItsParents) {
  const TemporaryDirectory temporary;
  const std::filesystem::path wanted = temporary.Path() / "deep" / "er" / "torchward";
  Paths::SetDataDirectory(wanted);

  EXPECT_EQ(Paths::EnsureDataDirectory(), wanted);
  ASSERT_TRUE(std::filesystem::is_directory(wanted));
  struct stat info {};
  ASSERT_EQ(stat(wanted.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type: a folder's mode of 040700 becomes
  // 0700, open to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second call finds it in place and leaves what it holds alone.
  std::ofstream(wanted / "prefs.json") << "{}";
  EXPECT_EQ(Paths::EnsureDataDirectory(), wanted);
  EXPECT_TRUE(std::filesystem::exists(wanted / "prefs.json"));
}

TEST_F(PathsOverride, EnsureDataDirectoryThrowsWhenAFileIsInTheWay) {
  const TemporaryDirectory temporary;
  const std::filesystem::path wanted = temporary.Path() / "torchward";
  // The unnamed stream closes at the end of this statement, so the file is in place before the
  // folder is asked for.
  std::ofstream(wanted) << "not a folder";
  Paths::SetDataDirectory(wanted);

  EXPECT_THROW(Paths::EnsureDataDirectory(), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace torchward::engine
