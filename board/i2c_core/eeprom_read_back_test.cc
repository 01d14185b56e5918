#include "board/i2c_core/eeprom_read_back.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/board_said.h"

namespace {

TEST(EepromReadBack, SaysWhereWhatAndHowMuchDiffers) {
  std::vector<uint8_t> wrote(188, 0x41);
  wrote[0] = 0xFF;  // a byte the erased part holds already
  // Write-protected: nothing kept.
  const std::vector<uint8_t> erased(188, 0xFF);
  EXPECT_EQ(said(eeprom_read_back_difference("/dev/i2c-1", 0x50, wrote, erased)),
            "/dev/i2c-1: 0x50 reads back other bytes than were written from offset 0x01: wrote "
            "0x41, read 0xFF; 187 of 188 bytes differ");
  // One page of 32 dropped.
  std::vector<uint8_t> dropped = wrote;
  std::fill(dropped.begin() + 0x40, dropped.begin() + 0x60, uint8_t{0xFF});
  EXPECT_EQ(said(eeprom_read_back_difference("/dev/i2c-1", 0x57, wrote, dropped)),
            "/dev/i2c-1: 0x57 reads back other bytes than were written from offset 0x40: wrote "
            "0x41, read 0xFF; 32 of 188 bytes differ");
  EXPECT_EQ(said(eeprom_read_back_difference("/dev/i2c-1", 0x50, wrote, wrote)), "done");
}

}  // namespace
