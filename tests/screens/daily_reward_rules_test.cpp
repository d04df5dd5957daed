// The calendar's arithmetic as a table: what a stored claim and the time since it open, on a
// clock running forwards, set back, or reading a record the calendar never wrote; the
// countdown's text; and the stored time's text read back to the same instant.
#include "screens/calendar/daily_reward_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screens/calendar/round_trip_time.h"

namespace torchward {
namespace {

using namespace std::chrono;
using daily_reward_rules::CheckRewards;
using daily_reward_rules::StoredClaim;
using daily_reward_rules::Verdict;

// 2025-03-14 10:00 UTC, and the text a claim at that moment leaves in the store.
const RewardTime kClaim = RewardTime{sys_days{2025y / March / 14}} + 10h;
constexpr const char* kClaimText = "2025-03-14T10:00:00.0000000+00:00";
constexpr int kCycle = 7;

struct ClaimCase {
  std::string name;
  StoredClaim stored;
  Ticks sinceClaim;  // now - kClaim
  Verdict verdict;
  int availableReward;
  int lastReward;

  friend void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }
};

class ClaimAfter : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimAfter, OpensTheDayTheCalendarShows) {
  const ClaimCase& c = GetParam();
  const daily_reward_rules::ClaimCheck check =
      CheckRewards(c.stored, kClaim + c.sinceClaim, kCycle);
  EXPECT_EQ(check.verdict, c.verdict);
  EXPECT_EQ(check.availableReward, c.availableReward);
  EXPECT_EQ(check.lastReward, c.lastReward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimAfter,
    testing::Values(
        ClaimCase{"a fresh install", {"", 0}, 0s, Verdict::kNeverClaimed, 1, 0},
        // With no time stored the day read stays, as the store holds it.
        ClaimCase{"a day without its time", {"", 3}, 0s, Verdict::kNeverClaimed, 1, 3},
        ClaimCase{"one second after day 3", {kClaimText, 3}, 1s, Verdict::kTooSoon, 0, 3},
        ClaimCase{"23 h 59 m after day 3", {kClaimText, 3}, 23h + 59min, Verdict::kTooSoon, 0, 3},
        ClaimCase{"a second short of 24 h", {kClaimText, 3}, 24h - 1s, Verdict::kTooSoon, 0, 3},
        ClaimCase{"24 h after day 3", {kClaimText, 3}, 24h, Verdict::kNextDay, 4, 3},
        ClaimCase{"a second short of 48 h", {kClaimText, 3}, 48h - 1s, Verdict::kNextDay, 4, 3},
        ClaimCase{"48 h after day 3", {kClaimText, 3}, 48h, Verdict::kCycleReset, 1, 0},
        ClaimCase{"50 h after day 4", {kClaimText, 4}, 50h, Verdict::kCycleReset, 1, 0},
        ClaimCase{"a year later", {kClaimText, 2}, 24h * 365, Verdict::kCycleReset, 1, 0},
        ClaimCase{"10 h after the last day", {kClaimText, 7}, 10h, Verdict::kTooSoon, 0, 7},
        ClaimCase{"30 h after the last day", {kClaimText, 7}, 30h, Verdict::kCycleComplete, 1, 0},
        ClaimCase{"24 h after day 6", {kClaimText, 6}, 24h, Verdict::kNextDay, 7, 6},
        ClaimCase{"a day stored as 0", {kClaimText, 0}, 25h, Verdict::kNextDay, 1, 0},
        // The elapsed time counts either way round.
        ClaimCase{"the clock 23 h back", {kClaimText, 3}, -23h, Verdict::kTooSoon, 0, 3},
        ClaimCase{"the clock 25 h back", {kClaimText, 3}, -25h, Verdict::kNextDay, 4, 3},
        ClaimCase{"the clock 49 h back", {kClaimText, 3}, -49h, Verdict::kCycleReset, 1, 0},
        // The same instant written at another offset.
        ClaimCase{"a claim stored at +01:00",
                  {"2025-03-14T11:00:00.0000000+01:00", 3},
                  24h - 1s,
                  Verdict::kTooSoon,
                  0,
                  3},
        ClaimCase{"a claim stored at -05:00",
                  {"2025-03-14T05:00:00.0000000-05:00", 3},
                  24h,
                  Verdict::kNextDay,
                  4,
                  3},
        // What the calendar never writes starts the cycle again rather than locking it.
        ClaimCase{"a time that is no time", {"yesterday", 3}, 0s, Verdict::kDamaged, 1, 0},
        ClaimCase{"a date that does not exist",
                  {"2025-02-29T10:00:00.0000000+00:00", 3},
                  1h,
                  Verdict::kDamaged,
                  1,
                  0},
        ClaimCase{"a time cut short", {"2025-03-14T10:00", 3}, 1h, Verdict::kDamaged, 1, 0},
        ClaimCase{"a day beyond the cycle", {kClaimText, 8}, 1h, Verdict::kDamaged, 1, 0},
        ClaimCase{"a negative day", {kClaimText, -1}, 25h, Verdict::kDamaged, 1, 0},
        ClaimCase{"a bad day without a time", {"", 99}, 0s, Verdict::kDamaged, 1, 0}));

TEST(ClaimCheck, CountsTheHoursSinceTheClaimCutTowardsZero) {
  const StoredClaim stored{kClaimText, 3};
  EXPECT_EQ(CheckRewards(stored, kClaim + 23h + 59min, kCycle).hoursAgo, 23);
  EXPECT_EQ(CheckRewards(stored, kClaim + 50h, kCycle).hoursAgo, 50);
  EXPECT_EQ(CheckRewards(stored, kClaim - 25h - 30min, kCycle).hoursAgo, -25);
  EXPECT_EQ(CheckRewards(stored, kClaim + 1h, kCycle).lastRewardTime, kClaim);
}

TEST(ClaimCheck, ACycleWithoutDaysOffersNothing) {
  const auto check = CheckRewards({"", 0}, kClaim, 0);
  EXPECT_EQ(check.verdict, Verdict::kNoRewards);
  EXPECT_EQ(check.availableReward, 0);
}

TEST(TimeDifference, CountsDownToADayAfterTheClaim) {
  using daily_reward_rules::GetTimeDifference;
  EXPECT_EQ(GetTimeDifference(kClaim, kClaim + 1s), 24h - 1s);
  EXPECT_EQ(GetTimeDifference(kClaim, kClaim + 24h), Ticks::zero());
  EXPECT_EQ(GetTimeDifference(kClaim, kClaim + 25h), -1h);
  EXPECT_EQ(GetTimeDifference(kClaim, kClaim - 2h), 26h) << "a clock set back waits longer";
}

TEST(FormattedTime, ShowsTheHoursMinutesAndSecondsComponents) {
  using daily_reward_rules::GetFormattedTime;
  const struct {
    Ticks span;
    const char* text;
  } cases[] = {
      {Ticks::zero(), "00:00:00"},  {24h - 1s, "23:59:59"},
      {24h - 500ms, "23:59:59"},  // parts of a second are cut, not rounded
      {9h + 5min + 7s, "09:05:07"}, {26h + 3s, "02:00:03"},  // the hours component, without the day
      {-5s, "00:00:-05"},           {-(1h + 2min), "-01:-02:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFormattedTime(c.span), c.text);
  }
}

TEST(RoundTripTime, WritesTheLocalTimeWithSevenFractionDigitsAndTheOffset) {
  const struct {
    RewardTime moment;
    seconds offset;
    const char* text;
  } cases[] = {
      {kClaim, 0s, "2025-03-14T10:00:00.0000000+00:00"},
      {kClaim, 1h, "2025-03-14T11:00:00.0000000+01:00"},
      {kClaim, -(5h + 30min), "2025-03-14T04:30:00.0000000-05:30"},
      {kClaim + Ticks{1234567}, 0s, "2025-03-14T10:00:00.1234567+00:00"},
      {kClaim + 13h + 30min, 1h, "2025-03-15T00:30:00.0000000+01:00"},  // past midnight there
      {RewardTime{sys_days{2024y / February / 29}}, 0s, "2024-02-29T00:00:00.0000000+00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatRoundTripTime(c.moment, c.offset), c.text);
    EXPECT_EQ(ParseRoundTripTime(c.text), c.moment) << c.text;
  }
}

TEST(RoundTripTime, ReadsShorterFractionsAndUtcWrittenAsZ) {
  EXPECT_EQ(ParseRoundTripTime("2025-03-14T10:00:00Z"), kClaim);
  EXPECT_EQ(ParseRoundTripTime("2025-03-14T10:00:00.5Z"), kClaim + 500ms);
  EXPECT_EQ(ParseRoundTripTime("2025-03-14T12:00:00.25+02:00"), kClaim + 250ms);
}

TEST(RoundTripTime, RefusesEveryOtherText) {
  for (const char* text : {
           "",
           "2025-03-14",
           "2025-03-14T10:00:00",            // no offset: which instant it meant is unknown
           "2025-03-14T10:00:00.00000000Z",  // eight fraction digits
           "2025-03-14T10:00:00.Z",          // a point without digits
           "2025-03-14T10:00:00+15:00",      // no zone is that far ahead
           "2025-03-14T10:00:00+01:60",
           "2025-03-14T10:00:00+0100",
           "2025-03-14T10:00:00Z ",  // anything after the offset
           "2025-03-14 10:00:00Z",
           "2025-02-29T10:00:00Z",
           "2025-03-14T24:00:00Z",
           "2025-03-14T10:00:60Z",
           "0000-01-01T00:00:00Z",
           "+025-03-14T10:00:00Z",
           "2025-03-14T1a:00:00Z",
       }) {
    EXPECT_EQ(ParseRoundTripTime(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace torchward
