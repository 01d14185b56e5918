// The simulated board of one test, shared by the tests that run everywhere
// and those that run on Linux alone.
#ifndef CARDSTAMP_BOARD_BOARD_TEST_H
#define CARDSTAMP_BOARD_BOARD_TEST_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/test_support.h"

inline int32_t callback(void*, int32_t, void*) { return 1; }

class Board : public temp_board_test {
 protected:
  simulated_board sim;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(1024, 0x5A);

  int32_t read_cypress(int32_t length = 1024) {
    return sim.read_cypress_eeprom(0, 0, buffer.data(), length);
  }
  int32_t read_dut(int32_t length = 1024) {
    return sim.read_dut_eeprom(0, 0, buffer.data(), length);
  }
  int32_t write_dut(const std::vector<uint8_t>& data) {
    return sim.write_dut_eeprom(0, 0, data.data(), static_cast<int32_t>(data.size()));
  }
  // A new run: the next call reads board.txt again.
  void restart() { sim.shutdown(); }
};

// A Cypress EEPROM image whose records name the DUT image file name.
inline std::vector<uint8_t> cypress_naming(std::string_view name) {
  std::vector<uint8_t> image(1024, 0xFF);
  image[17] = 0x00;  // a desc record first
  image[18] = 0x00;
  image[19] = 0x02;  // dut_image
  std::copy(name.begin(), name.end(), image.begin() + 20);
  image[20 + name.size()] = 0x00;
  image[21 + name.size()] = 0x01;  // end
  return image;
}

class AllInOneBoard : public Board {
 protected:
  void SetUp() override { settings("dut_board=all-in-one\n"); }
  void name_image(std::string_view name) const {
    board.write("cypress.eeprom", cypress_naming(name));
  }
  // The DUT read and what it said on standard error.
  std::pair<int32_t, std::string> read_dut_telling(int32_t length = 1024) {
    testing::internal::CaptureStderr();
    const int32_t result = read_dut(length);
    return {result, testing::internal::GetCapturedStderr()};
  }
};

#endif
