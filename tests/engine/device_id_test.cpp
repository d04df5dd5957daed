// The device's identifier for the backend's device login: made once, kept, and made anew only
// when its file is no identifier.
#include "engine/device_id.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "support/temporary_directory.h"
#include "support/world_fixture.h"

namespace torchward::engine {
namespace {

// The first call writes the identifier to device-id in the given folder and later calls read it
// back, so the folder alone decides which identifier a caller gets.
TEST(DeviceId, IsMadeOnceAndKeptAcrossStarts) {
  testing::TemporaryDirectory folder;
  const std::string id = LoadOrCreateDeviceId(folder.Path());
  EXPECT_TRUE(IsWellFormedDeviceId(id)) << id;
  // The file holds the bare identifier with no line end, so a byte comparison is enough.
  EXPECT_EQ(testing::ReadBytes(folder.Path() / "device-id"), id);
  EXPECT_EQ(LoadOrCreateDeviceId(folder.Path()), id);
  testing::TemporaryDirectory other;
  EXPECT_NE(LoadOrCreateDeviceId(other.Path()), id) << "another device, another identifier";
}

TEST(DeviceId, ADamagedFileGetsANewIdentifierAndSaysSo) {
  // In turn: empty, too short, upper-case digits, a valid identifier plus a newline (33 bytes
  // instead of 32), and letters outside hexadecimal.
  for (const char* damaged :
       {"", "abc", "0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789abcdef\n",
        "zz23456789abcdef0123456789abcdef"}) {
    SCOPED_TRACE(damaged);
    testing::TemporaryDirectory folder;
    testing::WriteBytes(folder.Path() / "device-id", damaged);
    // Made afresh for each case, so the count below is one warning per damaged file.
    LogCapture log;
    const std::string id = LoadOrCreateDeviceId(folder.Path());
    EXPECT_TRUE(IsWellFormedDeviceId(id));
    EXPECT_NE(id, damaged);
    EXPECT_EQ(testing::ReadBytes(folder.Path() / "device-id"), id);
    EXPECT_EQ(log.Texts(LogLevel::kWarning).size(), 1u);
  }
}

TEST(DeviceId, AFolderThatCannotBeWrittenStillGivesAnIdentifier) {
  testing::TemporaryDirectory folder;
  LogCapture log;
  // Neither level of this path exists, so saving fails; that costs one logged error, not the
  // identifier.
  const std::string id = LoadOrCreateDeviceId(folder.Path() / "missing" / "folder");
  EXPECT_TRUE(IsWellFormedDeviceId(id));
  EXPECT_EQ(log.Texts(LogLevel::kError).size(), 1u);
}

}  // namespace
}  // namespace torchward::engine
