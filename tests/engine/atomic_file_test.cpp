#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "engine/interrupted_write_support.h"
#include "engine/log.h"
#include "engine/system_files.h"
#include "engine/system_process.h"
#include "support/file_call_faults.h"
#include "support/temporary_directory.h"

namespace torchward::engine {
namespace {

using torchward::testing::FileCallFaults;
using torchward::testing::IdOfAFinishedProcess;
using torchward::testing::RunningProcess;
using torchward::testing::TemporaryDirectory;

// The unnamed stream is closed at the end of the statement, so the text is in the file when this
// returns. Being a plain write, it sets up a test's files without using the code under test.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns a sorted set because a directory lists its entries in no fixed order. Hidden names are
// included, which matters as the writer's temporary files start with a dot.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

unsigned ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  // Drops the file type bits and keeps the nine permission bits, so a private file reads as 0600.
  return info.st_mode & 0777;
}

// Runs the write expecting a failure, and returns it.
std::system_error WriteFailure(const std::filesystem::path& path, std::string_view contents,
                               const AtomicWriteOptions& options = {}) {
  try {
    WriteFileAtomically(path, contents, options);
  } catch (const std::system_error& failure) {
    return failure;
  }
  ADD_FAILURE() << "writing " << path << " did not fail";
  // ADD_FAILURE does not leave the function, so an error with an empty code is returned and the
  // caller can carry on.
  return std::system_error(std::error_code());
}

// The umask belongs to the whole process and can be read only by setting it. The constructor
// therefore keeps the value it replaced, and the destructor puts it back for the tests that
// follow.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(AtomicFile, WritesAPrivateFileAndLeavesNothingElseBehind) {
  const TemporaryDirectory folder;
  // With an empty mask nothing is taken off the mode a file is created with, so 0600 must come
  // from the writer itself.
  const ScopedUmask mask(0);
  const std::filesystem::path file = folder.Path() / "prefs.json";

  WriteFileAtomically(file, "{\"a\":1}");

  EXPECT_EQ(ReadText(file), "{\"a\":1}");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"prefs.json"});
}

TEST(AtomicFile, ReplacesTheOldContentWhole) {
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "settings.json";
  WriteText(file, std::string(10000, 'x'));

  // Going from 10000 bytes to 5 would show a tail of old content if the file were overwritten in
  // place.
  WriteFileAtomically(file, "short");
  EXPECT_EQ(ReadText(file), "short");

  // Large enough to need many write calls; binary bytes survive as they are.
  std::string large;
  // Since 7 is odd, i * 7 passes through all 256 byte values in every 256 steps, zero bytes and
  // line ends included. The total is 4 MiB.
  for (int i = 0; i < (4 << 20); ++i) {
    large.push_back(static_cast<char>(i * 7));
  }
  WriteFileAtomically(file, large);
  EXPECT_EQ(ReadText(file), large);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"settings.json"});
}

TEST(AtomicFile, UsesTheRequestedMode) {
  const TemporaryDirectory folder;
  const ScopedUmask mask(022);
  const std::filesystem::path file = folder.Path() / "shot.png";
  AtomicWriteOptions options;
  // Adds up to 0644, which a mask of 022 leaves whole, as neither write bit it clears is set.
  options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;

  WriteFileAtomically(file, "png", options);

  EXPECT_EQ(ModeOf(file), 0644u);
}

TEST(AtomicFile, LeavesTheOldFileIntactWhenAWriteFailsMidway) {
  // Of the 10000 bytes to write, failures come before the first, after the first, partway through,
  // and with one byte missing.
  const std::size_t failPoints[] = {0, 1, 4096, 9999};
  for (const std::size_t failAfter : failPoints) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.Path() / "userData.bin";
    WriteText(file, "old profile");
    AtomicWriteOptions options;
    options.failWriteAfterBytesForTesting = failAfter;

    const std::system_error failure = WriteFailure(file, std::string(10000, 'n'), options);

    EXPECT_EQ(failure.code(), std::error_code(EIO, std::generic_category())) << failAfter;
    // The message must name the file the caller asked for and the step that failed, not just give
    // the error code.
    EXPECT_NE(std::string(failure.what()).find(file.string()), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("write"), std::string::npos) << failure.what();
    EXPECT_EQ(ReadText(file), "old profile") << failAfter;
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"userData.bin"}) << failAfter;
  }
}

TEST(AtomicFile, FailsWhenTheFolderDoesNotExist) {
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "missing" / "prefs.json";

  const std::system_error failure = WriteFailure(file, "{}");

  // The error must keep the system's own code, and the writer must not create the missing folder
  // to get round it.
  EXPECT_EQ(failure.code(), std::error_code(ENOENT, std::generic_category()));
  EXPECT_NE(std::string(failure.what()).find(file.string()), std::string::npos);
  EXPECT_NE(std::string(failure.what()).find("create a temporary file"), std::string::npos)
      << failure.what();
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

// The order is what makes the write safe: the bytes on disk before the name points at them,
// and the new name on disk before the caller is told it is saved.
TEST(AtomicFile, WritesFlushesAndClosesTheTemporaryFileThenRenamesItAndFlushesTheFolder) {
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "prefs.json";
  WriteText(file, "old");
  const FileCallFaults calls;

  WriteFileAtomically(file, "new");

  const std::vector<FileCallEvent> seen = calls.Calls();
  ASSERT_FALSE(seen.empty());
  const std::filesystem::path temporary = seen[0].path;
  EXPECT_EQ(temporary.parent_path(), folder.Path()) << "beside the file, on the same disk";
  EXPECT_TRUE(temporary.filename().string().starts_with(".prefs.json.tmp-" +
                                                        std::to_string(CurrentProcessId()) + "-"))
      << temporary;
  const std::vector<FileCallEvent> expected = {
      {FileCall::kCreate, temporary, {}},   {FileCall::kWrite, temporary, {}},
      {FileCall::kFlush, temporary, {}},    {FileCall::kClose, temporary, {}},
      {FileCall::kRename, temporary, file}, {FileCall::kFlushFolder, folder.Path(), {}},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ReadText(file), "new");
}

// A read-only folder, a full disk, a failing device: whichever step fails, the old file is
// whole, nothing is left beside it, and no later step is taken.
TEST(AtomicFile, AFailedStepLeavesTheOldFileWholeAndNoTemporaryFile) {
  struct Case {
    FileCall call;
    int error;
    const char* step;
  };
  const Case cases[] = {
      {FileCall::kCreate, EACCES, "create a temporary file"},
      {FileCall::kWrite, ENOSPC, "write the temporary file"},
      {FileCall::kFlush, EIO, "flush the temporary file to disk"},
      {FileCall::kClose, EIO, "close the temporary file"},
      {FileCall::kRename, EACCES, "rename the temporary file over it"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.step);
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    WriteText(file, "old");
    FileCallFaults calls;
    calls.Fail(entry.call, "", {entry.error, std::generic_category()});

    const std::system_error failure = WriteFailure(file, "new");

    EXPECT_EQ(failure.code(), std::error_code(entry.error, std::generic_category()));
    EXPECT_NE(std::string(failure.what()).find(file.string()), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find(entry.step), std::string::npos) << failure.what();
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"prefs.json"});
    // After the failed call only the descriptor may still be closed.
    std::vector<FileCallEvent> seen = calls.Calls();
    while (!seen.empty() && seen.back().call != entry.call) {
      EXPECT_EQ(seen.back().call, FileCall::kClose);
      seen.pop_back();
    }
    EXPECT_FALSE(seen.empty()) << "the failed call was made";
  }
}

TEST(AtomicFile, RemovesTheTemporaryFileWhenTheRenameFails) {
  const TemporaryDirectory folder;
  // A non-empty folder cannot be replaced by a file.
  const std::filesystem::path target = folder.Path() / "screenshots";
  std::filesystem::create_directory(target);
  WriteText(target / "shot.png", "png");

  // Here the new data can be written in full and only the last step fails, so the cleanup after a
  // finished temporary file is what is tested.
  const std::system_error failure = WriteFailure(target, "data");

  EXPECT_NE(std::string(failure.what()).find("rename"), std::string::npos) << failure.what();
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"screenshots"});
  EXPECT_EQ(ReadText(target / "shot.png"), "png");
}

// After the rename the new file is in place: reporting a failure then would tell the caller
// the old file is still there.
TEST(AtomicFile, AFolderThatCannotBeFlushedAfterTheRenameIsOnlyAWarning) {
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.Path() / "prefs.json";
  WriteText(file, "old");
  LogCapture log;
  FileCallFaults calls;
  calls.Fail(FileCall::kFlushFolder);

  EXPECT_NO_THROW(WriteFileAtomically(file, "new"));

  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"prefs.json"});
  const std::vector<std::string> warnings = log.Texts(LogLevel::kWarning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("durability"), std::string::npos) << warnings[0];
}

// A writer killed between creating its temporary file and the rename leaves the file behind,
// whichever file it was writing; only those of a process that still runs may still be written.
TEST(AtomicFile, RemovesTheTemporaryFilesOfWritersThatNoLongerRun) {
  const TemporaryDirectory folder;
  std::filesystem::create_directories(folder.Path() / "screenshots");
  std::filesystem::create_directories(folder.Path() / "outbox" / "sent");
  const RunningProcess otherGame;
  const std::string finished = std::to_string(IdOfAFinishedProcess());
  const std::string ours = std::to_string(CurrentProcessId());
  const std::string running = std::to_string(otherGame.Id());
  const std::set<std::string> abandoned = {
      ".userData.bin.tmp-" + finished + "-0",
      ".userData.bin.tmp-" + finished + "-17",
      ".userData.bin.bak.tmp-" + finished + "-0",
      ".profile-revision.json.tmp-" + finished + "-1",
      ".run.json.tmp-" + finished + "-2",
      ".settings.json.tmp-" + finished + "-3",
      ".prefs.json.tmp-" + finished + "-4",
      ".history.json.tmp-" + finished + "-5",
      ".pending-backend.json.tmp-" + finished + "-6",
      ".a.tmp-1.tmp-" + finished + "-7",  // the last mark names the writer
      "screenshots/.shot.png.tmp-" + finished + "-0",
      "outbox/sent/.mail.eml.tmp-" + finished + "-0",
      ".userData.bin.tmp-2147483647-3",               // past the largest process id
      ".userData.bin.tmp-99999999999999999999999-1",  // not even a number of that size
  };
  const std::set<std::string> kept = {
      "userData.bin",
      "settings.json",
      "backend.sqlite-wal",
      ".userData.bin.tmp-" + ours + "-5",       // this process may be writing it now
      ".settings.json.tmp-" + running + "-0",   // so may another game on the same folder
      ".userData.bin.tmp-1-2",                  // the init process always runs
      ".userData.bin.tmp-" + finished,          // not a name we write
      ".userData.bin.tmp-" + finished + "-1x",  // not a name we write
      ".userData.bin.tmp--" + finished + "-1",  // not a name we write
      ".tmp-" + finished + "-0",                // names no file: not a name we write
      "userData.bin.tmp-" + finished + "-0",    // not hidden: not a name we write
      "screenshots/shot.png",
  };
  for (const std::string& name : abandoned) {
    WriteText(folder.Path() / name, "torn");
  }
  for (const std::string& name : kept) {
    WriteText(folder.Path() / name, "kept");
  }
  // A folder of such a name is nobody's temporary file.
  const std::string folderName = ".cache.tmp-" + finished + "-0";
  std::filesystem::create_directory(folder.Path() / folderName);

  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.Path()), static_cast<int>(abandoned.size()));

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (entry.is_regular_file()) {
      left.insert(std::filesystem::relative(entry.path(), folder.Path()).string());
    }
  }
  EXPECT_EQ(left, kept);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / folderName));
  EXPECT_EQ(ReadText(folder.Path() / (".settings.json.tmp-" + running + "-0")), "kept");
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.Path()), 0);
  EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder.Path() / "missing"), 0);
}

TEST(AtomicFile, ReadWholeFileTellsMissingFromEmpty) {
  const TemporaryDirectory folder;
  // The length is given because the text holds a zero byte, at which a plain literal would end:
  // the four bytes are a, 0, b and 0xFF.
  const std::string binary("a\0b\xff", 4);
  WriteText(folder.Path() / "empty", "");
  WriteText(folder.Path() / "binary", binary);

  EXPECT_EQ(ReadWholeFile(folder.Path() / "missing"), std::nullopt);
  // An optional holding an empty string differs from an empty optional, so a caller can tell an
  // empty file from an absent one.
  EXPECT_EQ(ReadWholeFile(folder.Path() / "empty"), std::string());
  EXPECT_EQ(ReadWholeFile(folder.Path() / "binary"), binary);
  EXPECT_EQ(ReadWholeFile(folder.Path()), std::nullopt) << "a folder is not a readable file";
}

}  // namespace
}  // namespace torchward::engine
