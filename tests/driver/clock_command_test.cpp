// The driver's `clock`: the device clock the game reads is put on a date, runs on with the
// frames the script steps, and can be set again, back as well as forward.
#include <gtest/gtest.h>

#include <chrono>

#include "driver/driver_test_support.h"
#include "engine/clock.h"

namespace torchward {
namespace {

using namespace std::chrono;

class ClockCommandTest : public testing::DriverFixture {};

constexpr sys_seconds kMorning = sys_days{2025y / March / 14} + 10h;

TEST_F(ClockCommandTest, SetsTheDeviceClockWhichTheFramesMoveOn) {
  EXPECT_EQ(&engine::CurrentClock(), &engine::SystemClock()) << "until a script sets it";
  const std::int64_t frame = FrameCount();
  Run("clock 2025-03-14T10:00:00Z");
  EXPECT_EQ(FrameCount(), frame) << "a set-up steps no frame";
  EXPECT_EQ(engine::CurrentClock().Now(), kMorning);
  EXPECT_EQ(engine::CurrentClock().UtcOffset(kMorning), 0s) << "the device is on UTC";

  Run("wait 90");
  EXPECT_EQ(engine::CurrentClock().Now(), kMorning + 90s);
  Run("frames 30");
  EXPECT_EQ(engine::CurrentClock().Now(), kMorning + 90s) << "half a second more";
}

TEST_F(ClockCommandTest, SetAgainItReadsTheNewTimeEvenAnEarlierOne) {
  Run("clock 2025-03-14T10:00:00Z");
  Run("wait 5");
  Run("clock 2025-03-13T09:30:00Z");
  EXPECT_EQ(engine::CurrentClock().Now(), kMorning - 24h - 30min);
  Run("wait 2");
  EXPECT_EQ(engine::CurrentClock().Now(), kMorning - 24h - 30min + 2s);
  Run("clock 2026-01-01T00:00:00Z");
  EXPECT_EQ(engine::CurrentClock().Now(), sys_days{2026y / January / 1} + 0s);
}

}  // namespace
}  // namespace torchward
