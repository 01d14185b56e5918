// What the tests on the fake buses share, the fake kernel bus's
// (fake_bus_test.h) and the in-memory adapters' (fake_adapter_test.h): the
// bus's path and configuration, and the transactions' lines.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_BUS_LINES_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_BUS_LINES_H

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* fake_bus_path = "/dev/i2c-250";

// The configuration of the parts on fake_bus_path, in the configuration's
// words, on a bus line with options ("smbus=block khz=100").
inline std::string fake_bus_configuration(std::string_view options, std::string_view parts) {
  return "bus " + std::string(fake_bus_path) + " " + std::string(options) + "\n" +
         std::string(parts);
}

// The transactions whose line starts with prefix and ends with ending.
inline size_t count_transactions(const std::vector<std::string>& lines, std::string_view prefix,
                                 std::string_view ending) {
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(),
      [&](const std::string& line) { return line.starts_with(prefix) && line.ends_with(ending); }));
}

#endif
