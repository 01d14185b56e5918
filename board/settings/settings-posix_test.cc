// board.txt's settings that need Linux: the i2c-dev bus, which takes every
// value that names no bridge and which Windows builds leave out, and a FIFO
// or /dev/zero in board.txt's place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "board/linux_i2c/bus_kind.h"
#include "board/mcp2221/bus_kind.h"
#include "board/settings/settings_test.h"

namespace {

TEST(BoardSettings, ReadsTheBusSettings) {
  const settings_result result = parse_board_settings(
      "i2c_bus=/dev/i2c-3\n"
      "i2c_index_width=16\n"
      "i2c_transfers=smbus-byte\n"
      "cypress_eeprom=i2c:0x51\n"
      "cypress_eeprom_size=256\n"
      "cypress_eeprom_page=16\n"
      "dut_eeprom=i2c:80\n"
      "dut_eeprom_addr_width=16\n"
      "dut_eeprom_size=0x1000\n"
      "dut_eeprom_page=32\n"
      "dut_eeprom_io_limit=0x20\n",
      "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  const board_settings& settings = *result.settings;
  EXPECT_EQ(settings.i2c_bus, "/dev/i2c-3");
  EXPECT_EQ(settings.i2c_index_width, 16u);
  EXPECT_EQ(settings.i2c_transfers, i2c_transfer_kind::smbus_byte);
  EXPECT_TRUE(settings.cypress_eeprom.on_bus);
  EXPECT_EQ(settings.cypress_eeprom.part.address, 0x51);
  EXPECT_EQ(settings.cypress_eeprom.part.index_width, 8u);
  EXPECT_EQ(settings.cypress_eeprom.part.size, 256u);
  EXPECT_EQ(settings.cypress_eeprom.part.page_size, 16u);
  EXPECT_TRUE(settings.dut_eeprom.on_bus);
  EXPECT_EQ(settings.dut_eeprom.part.address, 0x50);
  EXPECT_EQ(settings.dut_eeprom.part.index_width, 16u);
  EXPECT_EQ(settings.dut_eeprom.part.size, 4096u);
  EXPECT_EQ(settings.dut_eeprom.part.page_size, 32u);
  EXPECT_EQ(settings.cypress_eeprom.part.io_limit, 0u);
  EXPECT_EQ(settings.dut_eeprom.part.io_limit, 32u);
}

// A bridge's own values go to its kind; every other value is a bus device
// file, a file named like a bridge too, from the board directory.
TEST(BoardSettings, EachBusValueToTheKindThatOwnsIt) {
  const std::pair<const char*, const bus_kind*> values[] = {
      {"mcp2221", &mcp2221_bus_kind},
      {"mcp2221:KIT0001", &mcp2221_bus_kind},
      {"mcp2221:@/dev/i2c-7", &mcp2221_bus_kind},
      {"./mcp2221", &linux_i2c_bus_kind},
      {"MCP2221", &linux_i2c_bus_kind},
      {"mcp22210", &linux_i2c_bus_kind},
      {"/dev/i2c-1", &linux_i2c_bus_kind},
  };
  for (const auto& [value, kind] : values) {
    const settings_result result =
        parse_board_settings("i2c_bus=" + std::string(value) + "\ni2c_speed=400000\n", "board.txt");
    ASSERT_TRUE(result.settings) << result.problem;
    EXPECT_EQ(result.settings->i2c_bus, value);
    EXPECT_EQ(result.settings->i2c_bus_kind, kind) << value;
    EXPECT_EQ(result.settings->i2c_speed, 400000u);
  }
}

// A FIFO would block the first call for ever and /dev/zero would fill the
// memory: board.txt must be a regular file of bounded size.
TEST(BoardSettings, OnlyASmallRegularBoardFileIsRead) {
  const temp_directory temp;
  const std::string path = temp.file("board.txt");
  ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
  EXPECT_EQ(settings_in(temp.path()).problem, path + ": cannot read: not a regular file");

  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
  EXPECT_EQ(settings_in(temp.path()).problem, path + ": cannot read: not a regular file");

  std::filesystem::remove(path);
  const std::string comment = "#" + std::string(settings_file_max_size - 2, 'x') + "\n";
  temp.write("board.txt", comment);
  EXPECT_TRUE(settings_in(temp.path()).settings);
  temp.write("board.txt", comment + "\n");
  EXPECT_EQ(settings_in(temp.path()).problem, path + ": cannot read: larger than 65536 bytes");
}

}  // namespace
