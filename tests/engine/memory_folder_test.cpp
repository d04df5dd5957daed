/*
 * Checks that an open memory folder takes over the file calls for paths under it and leaves other
 * paths to the disk. The tests use the engine's ordinary file functions, which find the open
 * folder by themselves, and look at the disk through std::filesystem to see what truly got there.
 * The takeover lasts as long as the MemoryFolder object, so several tests close it with an inner
 * scope before looking at the disk.
 */
#include "engine/memory_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/credential_store.h"
#include "engine/paths.h"
#include "engine/system_files.h"
#include "support/temporary_directory.h"

namespace torchward::engine {
namespace {

// Files the game writes inside an open memory folder stay in memory; the disk never sees them.
class MemoryFolderTest : public ::testing::Test {
 protected:
  testing::TemporaryDirectory disk;
  // Only a path: nothing creates this folder, so a test that wants it on disk has to make it
  // first. It is initialised from the member above and must stay declared after it.
  std::filesystem::path folder = disk.Path() / "data";
};

TEST_F(MemoryFolderTest, FilesInsideItNeverReachTheDisk) {
  MemoryFolder memory(folder);
  Paths::MakePrivateDirectory(folder / "deeper");
  WriteFileAtomically(folder / "deeper" / "run.json", "{}");
  WriteFileAtomically(folder / "userData.bin", "profile");

  EXPECT_FALSE(std::filesystem::exists(folder));
  // The path is spelled with a detour, so matching has to go by the normalised path and not by the
  // text.
  EXPECT_TRUE(FileExists(folder / "deeper/../deeper/run.json"));
  EXPECT_EQ(ReadWholeFile(folder / "userData.bin"), "profile");
  // Two files were written; the directory made above is not counted.
  EXPECT_EQ(memory.Contents().size(), 2U);

  // False means that there was no error, not that nothing was removed.
  EXPECT_FALSE(RemoveFile(folder / "userData.bin"));
  EXPECT_FALSE(FileExists(folder / "userData.bin"));
  EXPECT_EQ(ReadWholeFile(folder / "userData.bin"), std::nullopt);
  EXPECT_FALSE(RemoveFile(folder / "missing.json")) << "a missing file is no error";
}

TEST_F(MemoryFolderTest, FilesOutsideItAndAfterItClosesGoToTheDisk) {
  {
    // The inner scope closes the memory folder, so the write after it goes to the disk again.
    MemoryFolder memory(folder);
    WriteFileAtomically(disk.Path() / "beside.json", "real");
    // A name that merely begins like the folder's is another folder, here a missing one.
    EXPECT_THROW(WriteFileAtomically(disk.Path() / "data-other" / "x", "real too"),
                 std::system_error);
  }
  EXPECT_EQ(ReadWholeFile(disk.Path() / "beside.json"), "real");
  WriteFileAtomically(disk.Path() / "after.json", "on disk");
  EXPECT_TRUE(std::filesystem::exists(disk.Path() / "after.json"));
}

TEST_F(MemoryFolderTest, WhatItHoldsHidesTheFilesOnDiskUnderIt) {
  // These are made while no memory folder is open, so they are real files that the folder will
  // have to hide and leave unharmed.
  std::filesystem::create_directories(folder / "sub");
  WriteFileAtomically(folder / "prefs.json", "on disk");
  WriteFileAtomically(folder / ".run.json.tmp-999999999-0", "a dead writer's");
  {
    MemoryFolder memory(folder);
    EXPECT_EQ(FileKindAt(folder / "prefs.json"), FileKind::kMissing);
    EXPECT_EQ(FileKindAt(folder / "sub"), FileKind::kMissing);
    WriteFileAtomically(folder / "prefs.json", "in memory");
    EXPECT_EQ(FileKindAt(folder / "prefs.json"), FileKind::kRegular);
    EXPECT_EQ(RemoveAbandonedTemporaryFiles(folder), 0) << "the disk's files are not its own";
    EXPECT_EQ(MakeCredentialStore(folder)->Set("password", "secret"), true);
    EXPECT_EQ(HardLink(folder / "prefs.json", folder / "prefs.json.bak"),
              std::errc::operation_not_supported)
        << "the disk's file gets no second name";
  }
  // With the folder closed, the disk's own files show again with their old contents, and none of
  // what was written in memory has been left behind.
  EXPECT_EQ(ReadWholeFile(folder / "prefs.json"), "on disk");
  EXPECT_TRUE(std::filesystem::exists(folder / ".run.json.tmp-999999999-0"));
  EXPECT_FALSE(std::filesystem::exists(folder / "credentials.json"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bak"));
  EXPECT_EQ(FileKindAt(folder / "prefs.json"), FileKind::kRegular);
  EXPECT_EQ(FileKindAt(folder / "sub"), FileKind::kOther);
  EXPECT_EQ(FileKindAt(folder / "absent"), FileKind::kMissing);
}

TEST_F(MemoryFolderTest, RestorePutsTheFolderBackAsItWas) {
  MemoryFolder memory(folder);
  WriteFileAtomically(folder / "a", "1");
  // A snapshot of the contents that later writes do not alter. Restoring it both brings back the
  // old "a" and drops "b", which it does not hold.
  const MemoryFolder::Files before = memory.Contents();
  WriteFileAtomically(folder / "a", "2");
  WriteFileAtomically(folder / "b", "3");
  memory.Restore(before);
  EXPECT_EQ(ReadWholeFile(folder / "a"), "1");
  EXPECT_FALSE(FileExists(folder / "b"));
}

TEST_F(MemoryFolderTest, OnlyOneIsOpenAtATime) {
  MemoryFolder memory(folder);
  // The second folder is a different one and is refused all the same: the limit is one for the
  // process, not one for each path.
  EXPECT_THROW(MemoryFolder second(disk.Path() / "other"), std::logic_error);
  EXPECT_EQ(MemoryFolder::Holding(folder / "x"), &memory);
  EXPECT_EQ(MemoryFolder::Holding(disk.Path() / "x"), nullptr);
}

}  // namespace
}  // namespace torchward::engine
