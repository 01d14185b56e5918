// A test of the board's code above the I2C adapter, on the in-memory fake
// adapters (fake_i2c_adapter.h): configures their bus, and checks when the
// test ends that every adapter the code opened was closed again.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_ADAPTER_TEST_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_ADAPTER_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_i2c_bus/fake_bus_lines.h"
#include "tests/fake_i2c_bus/fake_i2c_adapter.h"

class fake_adapter_test : public testing::Test {
 protected:
  // As fake_bus_test's.
  void fake_bus(std::string_view parts, const std::string& base_directory = "") {
    fake_bus_with("", parts, base_directory);
  }
  void fake_bus_with(std::string_view options, std::string_view parts,
                     const std::string& base_directory = "") {
    ASSERT_EQ(adapters.configure(fake_bus_configuration(options, parts), base_directory), "");
  }
  std::vector<std::string> transactions() const { return adapters.transactions(); }
  std::vector<uint8_t> part_memory(uint8_t address) const {
    return adapters.memory(fake_bus_path, address);
  }
  // What opens the adapter of the bus at path.
  i2c_adapter_opener opener(const std::string& path = fake_bus_path) {
    return adapters.opener(path);
  }

  void TearDown() override { EXPECT_EQ(adapters.open_adapters(), 0u); }

  fake_i2c_adapters adapters;
};

#endif
