// Manufacturing dates: minutes since 1996-01-01 00:00 UTC, in both directions.
// Everything is UTC; the local time zone never enters.
#ifndef CARDSTAMP_IPMI_CLOCK_H
#define CARDSTAMP_IPMI_CLOCK_H

#include <cstdint>

struct ipmi_system_time {
  int32_t year;
  uint32_t month;  // 1 to 12
  uint32_t day;    // 1 to 31
  uint32_t hour;
  uint32_t minute;
  uint32_t second;
  uint32_t millisecond;
};

// The system clock now, in UTC.
ipmi_system_time ipmi_current_utc_time();

// Whole minutes from the epoch to system_time, truncated, low 32 bits; a time
// before the epoch wraps as an unsigned difference does.
void ipmi_minutes_since_1996(const ipmi_system_time& system_time, uint32_t& minutes);

// The epoch plus minutes, in the Gregorian calendar; second and millisecond 0.
ipmi_system_time ipmi_minutes_to_time(uint32_t minutes);

#endif
