// The device clock the calendar reads: the runtime's own when one is provided, a settable one
// that runs on with the frames, and the system's time zone.
#include "engine/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "engine/runtime.h"
#include "engine/settable_clock.h"
#include "support/scoped_environment.h"

namespace torchward {
namespace {

using namespace std::chrono;
using engine::SettableClock;

constexpr sys_seconds kNoon = sys_days{2025y / March / 14} + 12h;

TEST(Clock, IsTheSystemsUntilTheRuntimeProvidesOne) {
  EXPECT_EQ(&engine::CurrentClock(), &engine::SystemClock()) << "no runtime";
  engine::Runtime runtime;
  EXPECT_EQ(&engine::CurrentClock(), &engine::SystemClock()) << "none provided";
  auto settable = std::make_shared<SettableClock>(runtime.GetTime(), kNoon);
  runtime.Services().Provide<engine::Clock>(settable);
  EXPECT_EQ(&engine::CurrentClock(), settable.get());
  EXPECT_EQ(engine::CurrentClock().Now(), kNoon);
}

TEST(SettableClock, RunsOnWithTheGameTimeOfTheFramesInWholeSeconds) {
  engine::Runtime runtime;
  runtime.StepFrames(7);  // the game time before the clock was set does not count
  SettableClock clock(runtime.GetTime(), kNoon);
  runtime.StepFrames(59);
  EXPECT_EQ(clock.Now(), kNoon) << "59/60 s is not yet a second";
  runtime.StepFrames(1);
  EXPECT_EQ(clock.Now(), kNoon + 1s);
  runtime.StepFrames(60 * 60 * 2);
  EXPECT_EQ(clock.Now(), kNoon + 2min + 1s);

  clock.Set(kNoon - 24h);
  EXPECT_EQ(clock.Now(), kNoon - 24h) << "a clock set back reads what it was set to";
  runtime.StepFrames(90);
  EXPECT_EQ(clock.Now(), kNoon - 24h + 1s);
}

TEST(SettableClock, IsOnUtcUntilGivenAnOffset) {
  engine::Runtime runtime;
  SettableClock clock(runtime.GetTime(), kNoon);
  EXPECT_EQ(clock.UtcOffset(kNoon), 0s);
  clock.SetUtcOffset(-5h);
  EXPECT_EQ(clock.UtcOffset(kNoon), -5h);
}

TEST(SystemClock, TakesTheOffsetOfTheTimeZoneAtThatMoment) {
  const engine::Clock& clock = engine::SystemClock();
  {
    // A rule the C library reads without a zone database: one hour ahead in winter, two from
    // the last Sunday of March to the last Sunday of October.
    testing::ScopedEnvironment zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    EXPECT_EQ(clock.UtcOffset(sys_days{2025y / January / 10} + 0s), 1h);
    EXPECT_EQ(clock.UtcOffset(sys_days{2025y / July / 10} + 0s), 2h);
    testing::ScopedEnvironment west("TZ", "EST5");
    tzset();
    EXPECT_EQ(clock.UtcOffset(kNoon), -5h);
  }
  tzset();  // the test runner's own zone again
}

}  // namespace
}  // namespace torchward
