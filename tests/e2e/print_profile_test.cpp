// The profile holder's creation step as a player's first start, a returning veteran and a
// damaged file meet it, through `torchward --headless --print-profile`.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward {
namespace {

using testing::Outcome;
using testing::ReadFile;
using testing::RunProgram;

// The shared fixtures come in pairs: a .bin holds the stored bytes and the .json of the same name
// holds the text expected for them.
std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES) / "nrbf" / name;
}

// The JSON form as the game writes it: the fixture's .json without its whitespace.
std::string Compact(const std::string& pretty) {
  std::string compact;
  // Every unescaped quote flips this flag, so blanks inside strings survive while those between
  // tokens go: { "a b": 1 } becomes {"a b":1}.
  bool inString = false;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (c == '"' && (i == 0 || pretty[i - 1] != '\\')) {
      inString = !inString;
    }
    if (inString || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) {
      compact.push_back(c);
    }
  }
  // The loop also drops the fixture's own final newline, so exactly one is put back to match the
  // printed line.
  return compact + "\n";
}

class PrintProfile : public ::testing::Test {
 protected:
  // Does not create data_, so whatever the program is to find there must be in place before the
  // call.
  Outcome Run() {
    return RunProgram(
        {TORCHWARD_BINARY, "--headless", "--data-dir", data_.string(), "--print-profile"},
        folder_.Path());
  }
  // Matches by prefix because the rest of the name is left open. The iterator throws if data_ does
  // not exist, so call this only once something has created it.
  std::vector<std::string> DamagedFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("userData.bin.damaged-")) {
        names.push_back(name);
      }
    }
    return names;
  }

  testing::TemporaryDirectory folder_;
  // Built from folder_, so it must be declared after it. Only the path is made here, which is how
  // the first test starts without a data directory.
  std::filesystem::path data_ = folder_.Path() / "data";
};

TEST_F(PrintProfile, AnEmptyDataDirectoryGetsTheFreshProfileFile) {
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, Compact(ReadFile(Fixture("fresh.json"))));
  EXPECT_EQ(ReadFile(data_ / "userData.bin"), ReadFile(Fixture("fresh.bin")));
  EXPECT_NE(outcome.err.find("Saving fresh data"), std::string::npos);
}

TEST_F(PrintProfile, AVeteranProfileIsPrintedAsStored) {
  std::filesystem::create_directories(data_);
  std::filesystem::copy_file(Fixture("veteran.bin"), data_ / "userData.bin");
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, Compact(ReadFile(Fixture("veteran.json"))));
  EXPECT_EQ(ReadFile(data_ / "userData.bin"), ReadFile(Fixture("veteran.bin")))
      << "loading alone writes nothing";
}

TEST_F(PrintProfile, ADamagedFileIsKeptAsideAndAUsableProfileStillPrints) {
  std::filesystem::create_directories(data_);
  std::string damaged = ReadFile(Fixture("veteran.bin"));
  // Half a real profile still begins like a good one. With no backup beside it, the expected
  // result is the fresh profile.
  damaged.resize(damaged.size() / 2);
  { std::ofstream(data_ / "userData.bin", std::ios::binary) << damaged; }
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, Compact(ReadFile(Fixture("fresh.json"))));
  const std::vector<std::string> kept = DamagedFiles();
  ASSERT_EQ(kept.size(), 1u);
  // The file set aside must hold the damaged bytes unchanged, not a repaired or rewritten form.
  EXPECT_EQ(ReadFile(data_ / kept.front()), damaged);
  EXPECT_NE(outcome.err.find("damaged"), std::string::npos);
}

TEST_F(PrintProfile, ADamagedFileGivesWayToItsBackup) {
  std::filesystem::create_directories(data_);
  // Only the backup is a real profile here, so veteran output can have come from nowhere else.
  std::filesystem::copy_file(Fixture("veteran.bin"), data_ / "userData.bin.bak");
  { std::ofstream(data_ / "userData.bin", std::ios::binary) << "not a profile at all"; }
  const Outcome outcome = Run();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, Compact(ReadFile(Fixture("veteran.json"))));
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

}  // namespace
}  // namespace torchward
