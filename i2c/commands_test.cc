#include "i2c/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "board/test_support.h"

namespace {

using command_function = bool (*)(i2c_command, i2c_buffer);

// A device at 0x50 on a board of its own, and a local buffer full of a byte
// no command writes, so that a touched byte shows.
class I2cCommandOnBoard : public temp_board_test {
 protected:
  static constexpr uint8_t untouched = 0xEE;

  void SetUp() override {
    // Makes the board log its calls to calls.log, which the tests compare as whole text.
    settings("log=calls.log\n");
    // The device at address 0x50 is backed by the file 50.bin, named by the address in hex.
    board.write("i2c/50.bin", counting_bytes(KX_EEPROM_SIZE));
    buffer.fill(untouched);
  }
  // Each test is one run of the board library.
  void TearDown() override { KxBoardShutdown(); }

  std::string run(command_function command, const i2c_command& parameters) {
    testing::internal::CaptureStdout();
    succeeded = command(parameters, buffer);
    return testing::internal::GetCapturedStdout();
  }

  std::array<uint8_t, KX_EEPROM_SIZE> buffer{};
  bool succeeded = false;
};

// The parameters are listed in the order of i2c_command: address, device index, data length, data
// width, address width, address text.
struct asked_case {
  const char* name;
  command_function command;
  i2c_command parameters;
  const char* board_call;  // as the board's log writes it
};

class AskedOfTheBoard : public I2cCommandOnBoard, public testing::WithParamInterface<asked_case> {};

TEST_P(AskedOfTheBoard, WithTheDefaultsForWhatIsZero) {
  run(GetParam().command, GetParam().parameters);
  // Comparing the whole log also proves that there was exactly one call. The log writes numbers in
  // decimal, so address 0x50 appears as 80.
  EXPECT_EQ(board.read("calls.log"), GetParam().board_call);
}

// In the default cases a length of 0 reaches the board as 256 and a width of 0 as 8. The 512 items
// of 16 bits take exactly 1024 bytes, the largest transfer allowed. In the last case the board
// must see 4 items, not 8 bytes: the doubling for the dump comes after the call.
INSTANTIATE_TEST_SUITE_P(Commands, AskedOfTheBoard,
                         testing::Values(asked_case{"ReadDefaults",
                                                    read_i2c_device,
                                                    {0x50, 0, 0, 0, 0, {}},
                                                    "KxBoardReadI2CDEVICE 0 80 0 256 8\n"},
                                         asked_case{"ReadFillsTheBufferExactly",
                                                    read_i2c_device,
                                                    {0x50, 2, 512, 16, 0, {}},
                                                    "KxBoardReadI2CDEVICE 0 80 2 512 16\n"},
                                         asked_case{"WriteDefaults",
                                                    write_i2c_device,
                                                    {0x50, 0, 0, 0, 0, {}},
                                                    "KxBoardWriteI2CDEVICE 0 80 0 256 8 8\n"},
                                         asked_case{"WriteKeepsItsWidths",
                                                    write_i2c_device,
                                                    {0x50, 1, 4, 16, 16, {}},
                                                    "KxBoardWriteI2CDEVICE 0 80 1 4 16 16\n"}),
                         [](const testing::TestParamInfo<asked_case>& info) {
                           return info.param.name;
                         });

struct refused_case {
  const char* name;
  command_function command;
  i2c_command parameters;
  const char* message;
};

class RefusedBeforeTheBoard : public I2cCommandOnBoard,
                              public testing::WithParamInterface<refused_case> {};

TEST_P(RefusedBeforeTheBoard, LeavesTheBufferAsItWas) {
  EXPECT_EQ(run(GetParam().command, GetParam().parameters), GetParam().message);
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(board.read("calls.log"), "");
  EXPECT_TRUE(std::ranges::all_of(buffer, [](uint8_t byte) { return byte == untouched; }));
}

// Each case lies just outside a limit: 513 items of 16 bits need 1026 bytes, 1025 items of 8 bits
// need 1025, and -1 is below the smallest count of 1. The save is given a width of 16, yet its
// message names 8 bits.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedBeforeTheBoard,
    testing::Values(
        refused_case{"ReadOfWideItemsPastTheBuffer",
                     read_i2c_device,
                     {0x50, 0, 513, 16, 0, {}},
                     " Refused: 513 items of 16 bits are not a transfer of 1 to 1024 bytes.\n"},
        refused_case{"ReadOfANegativeLength",
                     read_i2c_device,
                     {0x50, 0, -1, 8, 0, {}},
                     " Refused: -1 items of 8 bits are not a transfer of 1 to 1024 bytes.\n"},
        // The pattern is not written either: the refusal comes first.
        refused_case{"WritePastTheBuffer",
                     write_i2c_device,
                     {0x50, 0, 1025, 8, 8, {}},
                     " Refused: 1025 items of 8 bits are not a transfer of 1 to 1024 bytes.\n"},
        // The save counts bytes whatever width the command line gave.
        refused_case{"SavePastTheBuffer",
                     save_i2c_device,
                     {0x50, 0, 1025, 16, 0, {"0x50"}},
                     " Refused: 1025 items of 8 bits are not a transfer of 1 to 1024 bytes.\n"}),
    [](const testing::TestParamInfo<refused_case>& info) { return info.param.name; });

TEST_F(I2cCommandOnBoard, WriteSendsThePatternAndTheBufferBeyondIt) {
  // A length of 258 is two more than the pattern, so bytes 256 and 257 come from the earlier
  // contents of the buffer. The zero widths become 8 bits, making each item one byte.
  run(write_i2c_device, {0x50, 0, 258, 0, 0, {}});
  std::vector<uint8_t> sent(258);
  for (size_t i = 0; i < 256; ++i) sent[i] = static_cast<uint8_t>(255 - i);
  sent[256] = sent[257] = untouched;
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), buffer.begin()));
  // The first byte past the transfer must keep its mark.
  EXPECT_EQ(buffer[258], untouched);
  const std::string device = board.read("i2c/50.bin");
  // The file is read as char, which may be signed; without the cast 0xFF could compare as -1 and
  // never match.
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), device.begin(),
                         [](uint8_t want, char got) { return want == static_cast<uint8_t>(got); }));
}

// A device that does not answer fails each command, and so does a save file
// that cannot be made; the lines that say so are the end-to-end cases'.
TEST_F(I2cCommandOnBoard, FailsWhereTheDeviceOrTheSaveFileFails) {
  for (const command_function command : {read_i2c_device, write_i2c_device, save_i2c_device}) {
    run(command, {0x51, 0, 8, 0, 0, {"0x51"}});
    EXPECT_FALSE(succeeded);
  }
  board.write("work/cardstamp_save_0x50.txt/kept", "");  // a folder where the file goes
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(board.file("work"));
  run(save_i2c_device, {0x50, 0, 8, 0, 0, {"0x50"}});
  std::filesystem::current_path(start);
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(run_i2c({}, {}, buffer));
}

TEST(I2cOutputFile, IsTheSaveFileOnlyWhenTheSaveRuns) {
  // The slash shows that the name passes through save_file_name, which turns it into an
  // underscore.
  const i2c_command command{0x50, 0, 0, 0, 0, {"0x5/0"}};
  EXPECT_EQ(i2c_output_file({.save = true}, command), "cardstamp_save_0x5_0.txt");
  EXPECT_EQ(i2c_output_file({.read = true, .save = true}, command), std::nullopt);
  EXPECT_EQ(i2c_output_file({.write = true, .save = true}, command), std::nullopt);
  EXPECT_EQ(i2c_output_file({}, command), std::nullopt);
}

}  // namespace
