/*
 * Runs the dump over the fake layout and compares everything it wrote to standard output.
 */
#include "eeprom/dump.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "eeprom/fake_layout_test.h"

namespace {

std::string dumped(fake_layout& layout) {
  std::array<uint8_t, KX_EEPROM_SIZE> image{};
  testing::internal::CaptureStdout();
  dump_eeprom(layout, image);
  return testing::internal::GetCapturedStdout();
}

TEST(DumpEeprom, PrintsWhatTheBoardRead) {
  fake_layout layout;
  // The fake prints only the first byte, so the 7 shows that the bytes read reached print.
  layout.board[0] = 7;
  EXPECT_EQ(dumped(layout), "Reading Fake EEPROM ...\nprinted 7\n");
}

TEST(DumpEeprom, PrintsNothingOfAReadTheBoardRefused) {
  fake_layout layout;
  layout.board_reads = false;
  EXPECT_EQ(dumped(layout), "Reading Fake EEPROM ...\nread refused\n");
}

}  // namespace
