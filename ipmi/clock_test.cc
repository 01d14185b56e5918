#include "ipmi/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/scoped_environment.h"

namespace {

struct MinutesCase {
  ipmi_system_time time;
  uint32_t minutes;
};

class MinutesSince1996 : public testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesSince1996, TruncatesToWholeMinutes) {
  // A nonzero start shows that the result is overwritten, also when it is 0.
  uint32_t minutes = 12345;
  ipmi_minutes_since_1996(GetParam().time, minutes);
  EXPECT_EQ(minutes, GetParam().minutes);
}

// The two 2027 dates lie on either side of 2^24 minutes, so a count cut to 24 bits would fail.
INSTANTIATE_TEST_SUITE_P(
    Dates, MinutesSince1996,
    testing::Values(MinutesCase{{1996, 1, 1, 0, 0, 0, 0}, 0},
                    MinutesCase{{1996, 1, 1, 0, 0, 59, 999}, 0},
                    MinutesCase{{1996, 1, 1, 0, 1, 0, 0}, 1},
                    MinutesCase{{2011, 4, 15, 8, 0, 0, 0}, 8040000},
                    MinutesCase{{2026, 12, 21, 3, 14, 0, 0}, 16289474},
                    MinutesCase{{2027, 11, 24, 20, 15, 0, 0}, 16777215},
                    MinutesCase{{2027, 11, 24, 20, 16, 0, 0}, 16777216},
                    // A minute before the epoch: (2^64 - 6e8) / 6e8, low 32 bits.
                    MinutesCase{{1995, 12, 31, 23, 59, 0, 0}, 679802383u}));

TEST(MinutesToTime, InvertsWholeMinutes) {
  // 1439 and 1440 are the last minute of the first day and the first of the next.
  for (uint32_t minutes : {0u, 1u, 1439u, 1440u, 8040000u, 16289474u, 16777215u, 0xFFFFFFFFu}) {
    const ipmi_system_time time = ipmi_minutes_to_time(minutes);
    EXPECT_EQ(time.second, 0u);
    EXPECT_EQ(time.millisecond, 0u);
    uint32_t back = 0;
    ipmi_minutes_since_1996(time, back);
    EXPECT_EQ(back, minutes);
  }
}

TEST(MinutesToTime, GivesTheCalendarDate) {
  const ipmi_system_time time = ipmi_minutes_to_time(16777215);
  EXPECT_EQ(time.year, 2027);
  EXPECT_EQ(time.month, 11u);
  EXPECT_EQ(time.day, 24u);
  EXPECT_EQ(time.hour, 20u);
  EXPECT_EQ(time.minute, 15u);
  // Day 0 is January 1, so 59 days on is February 29 of the leap year 1996.
  const ipmi_system_time leap = ipmi_minutes_to_time(60 * 24 * (31 + 28));
  EXPECT_EQ(leap.month, 2u);
  EXPECT_EQ(leap.day, 29u);
}

// Each time zone written as both systems' C libraries read one.
uint32_t minutes_now_in(const char* time_zone) {
  const scoped_environment_variable zone("TZ", time_zone);
  uint32_t minutes = 0;
  ipmi_minutes_since_1996(ipmi_current_utc_time(), minutes);
  return minutes;
}

TEST(CurrentUtcTime, DoesNotFollowTheTimeZone) {
  const uint32_t utc = minutes_now_in("UTC0");
  EXPECT_LE(minutes_now_in("KIT-14") - utc, 1u);  // UTC+14, as on Kiritimati
}

}  // namespace
