// A test on the fake I2C bus: configures it, and checks when the test ends
// that every bus the code opened was closed again.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_BUS_TEST_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_BUS_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_i2c_bus/fake_bus_lines.h"
#include "tests/fake_i2c_bus/fake_i2c_bus.h"

class fake_bus_test : public testing::Test {
 protected:
  // The parts on fake_bus_path, in the configuration's words; files relative
  // to base_directory.
  static void fake_bus(std::string_view parts, const std::string& base_directory = "") {
    fake_bus_with("", parts, base_directory);
  }
  // The same on a bus line with options ("smbus=block khz=100").
  static void fake_bus_with(std::string_view options, std::string_view parts,
                            const std::string& base_directory = "") {
    ASSERT_EQ(fake_i2c_bus::configure(fake_bus_configuration(options, parts), base_directory), "");
  }
  static std::vector<std::string> transactions() { return fake_i2c_bus::transactions(); }
  static std::vector<uint8_t> part_memory(uint8_t address) {
    return fake_i2c_bus::memory(fake_bus_path, address);
  }

  void TearDown() override { EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u); }
};

#endif
