// The exported operations of libkxdll.so, called as the tool calls them.
#include "board/kxdll.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "board/test_support.h"

namespace {

int32_t callback(void*, int32_t, void*) { return 1; }

// The board outlives the fixture, so without this shutdown the settings read in one test would
// still hold in the next.
class Kxdll : public temp_board_test {
 protected:
  // Each test is one run of the library's one board.
  void TearDown() override { KxBoardShutdown(); }
};

// Calls each of the twelve operations once, then compares the log, which shows that every wrapper
// reached its own operation with its arguments in the right order.
TEST_F(Kxdll, EveryOperationReachesTheBoard) {
  settings("log=calls.log\ndut_eeprom_type=1\n");
  board.write("i2c/50.bin", counting_bytes(256));
  int32_t out1 = 0;
  int32_t out2 = 0;
  std::array<uint8_t, 16> out3{};
  int32_t type = 0;
  std::vector<uint8_t> image = counting_bytes(1024, 3);
  std::vector<uint8_t> back(1024);

  EXPECT_EQ(KxDebugModuleModifyAll(1), 1);
  EXPECT_EQ(KxBoardConfigureGuiChangeCallback(callback), 1);
  EXPECT_EQ(KxBoardConfigureDllEventCallback(callback), 1);
  EXPECT_EQ(KxBoardEnum(&out1, &out2, out3.data()), 1);
  EXPECT_EQ(KxBoardGetDutEEPROMType(0, 0, &type), 1);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(KxBoardWriteCypressEEPROM(0, 0, image.data(), 1024), 1);
  EXPECT_EQ(KxBoardReadCypressEEPROM(0, 0, back.data(), 1024), 1);
  EXPECT_EQ(back, image);
  // Only 172 bytes are written, so that the rest can be told apart. Before the read, back[172]
  // still holds 175 from the Cypress image, so the 0xFF found there must come from the DUT EEPROM.
  EXPECT_EQ(KxBoardWriteDutEEPROM(0, 0, image.data(), 172), 1);
  EXPECT_EQ(KxBoardReadDutEEPROM(0, 0, back.data(), 1024), 1);
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 172, back.begin()));
  EXPECT_EQ(back[172], 0xFF);
  // The image counts from 3 and the device from 0. Four bytes written at index 0 therefore give 3,
  // 4, 5, 6, while registers 4 to 7 keep their own numbers.
  EXPECT_EQ(KxBoardWriteI2CDEVICE(0, 0x50, 0, image.data(), 4, 8, 8), 1);
  EXPECT_EQ(KxBoardReadI2CDEVICE(0, 0x50, 0, back.data(), 8, 8), 1);
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 8),
            (std::vector<uint8_t>{3, 4, 5, 6, 4, 5, 6, 7}));
  EXPECT_EQ(KxBoardShutdown(), 1);

  // The log writes numbers in decimal, so address 0x50 appears as 80. The shutdown has its own
  // line, which is why the log is compared after it.
  EXPECT_EQ(board.read("calls.log"),
            "KxDebugModuleModifyAll 1\n"
            "KxBoardConfigureGuiChangeCallback\n"
            "KxBoardConfigureDllEventCallback\n"
            "KxBoardEnum\n"
            "KxBoardGetDutEEPROMType 0 0\n"
            "KxBoardWriteCypressEEPROM 0 0 1024\n"
            "KxBoardReadCypressEEPROM 0 0 1024\n"
            "KxBoardWriteDutEEPROM 0 0 172\n"
            "KxBoardReadDutEEPROM 0 0 1024\n"
            "KxBoardWriteI2CDEVICE 0 80 0 4 8 8\n"
            "KxBoardReadI2CDEVICE 0 80 0 8 8\n"
            "KxBoardShutdown\n");
}

TEST_F(Kxdll, ShutdownStartsTheNextRunAfresh) {
  settings("result.KxBoardEnum=0\n");
  EXPECT_EQ(KxBoardEnum(nullptr, nullptr, nullptr), 0);
  settings("");
  // The new settings are in place, but the running board keeps those it has read, so the forced 0
  // stays until the shutdown.
  EXPECT_EQ(KxBoardEnum(nullptr, nullptr, nullptr), 0);
  KxBoardShutdown();
  EXPECT_EQ(KxBoardEnum(nullptr, nullptr, nullptr), 1);
}

}  // namespace
