/*
 * Converts between calendar times and minutes counted from 1996. Going forward, filetime_ticks
 * puts the time and the epoch on one tick scale, and their difference is divided down to minutes.
 * Going back, the minutes are split into days and a minute of the day. The functions share only
 * constant data.
 */
#include "ipmi/clock.h"

#include <chrono>

namespace {

using namespace std::chrono;

// 100-nanosecond intervals since 1601-01-01 00:00, the scale the date
// arithmetic is defined on.
uint64_t filetime_ticks(const ipmi_system_time& t) {
  // The variable day already hides the chrono type in its own initializer, hence the qualified
  // name.
  const sys_days day = year{t.year} / month{t.month} / std::chrono::day{t.day};
  const sys_days base = year{1601} / January / 1;
  const int64_t seconds = (day - base).count() * int64_t{86400} + int64_t{t.hour} * 3600 +
                          int64_t{t.minute} * 60 + int64_t{t.second};
  return static_cast<uint64_t>(seconds) * 10'000'000u + uint64_t{t.millisecond} * 10'000u;
}

constexpr ipmi_system_time epoch{1996, 1, 1, 0, 0, 0, 0};

}  // namespace

ipmi_system_time ipmi_current_utc_time() {
  // One clock reading supplies both date and time, so they cannot straddle midnight.
  const auto now = floor<milliseconds>(system_clock::now());
  const sys_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{now - day};
  return {static_cast<int32_t>(date.year()),
          static_cast<uint32_t>(date.month()),
          static_cast<uint32_t>(date.day()),
          static_cast<uint32_t>(time.hours().count()),
          static_cast<uint32_t>(time.minutes().count()),
          static_cast<uint32_t>(time.seconds().count()),
          static_cast<uint32_t>(time.subseconds().count())};
}

void ipmi_minutes_since_1996(const ipmi_system_time& system_time, uint32_t& minutes) {
  const uint64_t elapsed = filetime_ticks(system_time) - filetime_ticks(epoch);
  // A minute is 600,000,000 ticks; 59.999 seconds, 599,990,000 ticks, gives 0.
  minutes = static_cast<uint32_t>(elapsed / 10 / 1000 / 1000 / 60);
}

ipmi_system_time ipmi_minutes_to_time(uint32_t minutes) {
  const sys_days base = year{1996} / January / 1;
  const sys_days day = base + days{minutes / 1440};
  const year_month_day date{day};
  // 16777215 minutes are 11650 days and 1215 minutes, hence 20:15.
  const uint32_t minute_of_day = minutes % 1440;
  return {static_cast<int32_t>(date.year()),
          static_cast<uint32_t>(date.month()),
          static_cast<uint32_t>(date.day()),
          minute_of_day / 60,
          minute_of_day % 60,
          0,
          0};
}
