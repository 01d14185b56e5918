// The simulated board where POSIX shows more: the default directory below
// XDG_STATE_HOME, links, a board directory others may write (its mode),
// /dev/full, and EEPROMs and devices on the Linux I2C bus (the fake kernel
// bus): Linux only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "board/board_test.h"
#include "tests/fake_i2c_bus/fake_bus_test.h"

namespace {

namespace fs = std::filesystem;

// The default directory is the user's own and made as the base directory
// convention asks; a directory named in KXDLL_BOARD below a missing folder
// is more likely a typo than a new board.
TEST_F(Board, OnlyTheDefaultDirectoryIsMadeWithItsParents) {
  const std::vector<uint8_t> image = counting_bytes(4);
  {
    const scoped_environment_variable unset("KXDLL_BOARD", nullptr);
    const scoped_environment_variable state("XDG_STATE_HOME", board.file("state").c_str());
    EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 4), 1);
    restart();
  }
  EXPECT_TRUE(board.exists("state/kxdll/board/dut.eeprom"));
  const scoped_environment_variable typo("KXDLL_BOARD", board.file("stat/board").c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 4), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.file("stat/board") + ": cannot create directory: No such file or directory\n");
  EXPECT_FALSE(board.exists("stat"));
}

// Nor through a link placed there.
TEST_F(AllInOneBoard, ALinkInTheFolderIsNotFollowed) {
  board.write("secret", counting_bytes(16));
  fs::create_directories(board.file("eeprom"));
  fs::create_symlink("../secret", board.file("eeprom/link.bin"));
  name_image("link.bin");
  EXPECT_EQ(read_dut_telling(),
            std::pair(0, board.file("eeprom/link.bin") + ": cannot read: not a regular file\n"));
}

// Nor through the folder itself: a link in its place is not followed.
TEST_F(AllInOneBoard, AFolderThatIsALinkIsNotFollowed) {
  board.write("elsewhere/fmc.bin", counting_bytes(16));
  fs::create_symlink("elsewhere", board.file("eeprom"));
  name_image("fmc.bin");
  EXPECT_EQ(read_dut_telling(),
            std::pair(0, board.file("eeprom/fmc.bin") + ": cannot read: Not a directory\n"));
}

// Others could put a board.txt there that sends the writes anywhere: it is
// not read, and nothing is read or written through the directory.
TEST_F(Board, ABoardDirectoryThatOthersMayWriteFailsEnumerationWithOneLine) {
  settings("log=calls.log\ncypress_eeprom=elsewhere\n");
  ASSERT_EQ(chmod(board.path().c_str(), 01777), 0);
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 0);
  EXPECT_EQ(read_cypress(), 0);
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 0);
  const std::string line = board.path() +
                           ": refused as the board directory: others may write it; use a "
                           "directory of your own (to share a board with a group: chown "
                           "root:GROUP and chmod 2770)\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line);
  EXPECT_EQ(sim.shutdown(), 1);
  EXPECT_EQ(board.entries(), std::vector<std::string>{"board.txt"});

  ASSERT_EQ(chmod(board.path().c_str(), 0770), 0);
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
}

TEST_F(Board, ALogOnAFullDiskSaysSo) {
  settings("log=/dev/full\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/dev/full: cannot write: No space left on device\n");
}

}  // namespace

namespace {

// A board whose EEPROMs and I2C devices are parts on the fake I2C bus.
class BusBoard : public Board {
 protected:
  void fake_bus(std::string_view parts) const {
    ASSERT_EQ(fake_i2c_bus::configure(
                  "bus " + std::string(fake_bus_path) + "\n" + std::string(parts), ""),
              "");
  }
  // The run ends, and with it every bus it opened.
  void TearDown() override {
    sim.shutdown();
    EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
  }
  std::vector<std::string> transactions() const { return fake_i2c_bus::transactions(); }
};

// A dump reads both EEPROMs and the devices on one bus: it is opened once a
// run, and only by a run that uses it.
TEST_F(BusBoard, ARunOpensItsBusOnceAndOnlyWhenItIsUsed) {
  settings("i2c_bus=" + std::string(fake_bus_path) +
           "\ncypress_eeprom=i2c:0x54\ncypress_eeprom_page=16\n"
           "dut_eeprom=i2c:0x50\ndut_eeprom_size=256\n");
  fake_bus("eeprom 0x50 24c02\neeprom 0x54 24c08\ndevice 0x20 16\n");
  ASSERT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(fake_i2c_bus::opens(), 0u);
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(read_dut(), 1);
  EXPECT_EQ(sim.read_i2c_device(0, 0x20, 0, buffer.data(), 4, 8), 1);
  EXPECT_EQ(write_dut({1, 2}), 1);
  EXPECT_EQ(fake_i2c_bus::opens(), 1u);
  sim.shutdown();
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
  EXPECT_EQ(read_cypress(), 1);  // the next run opens it afresh
  EXPECT_EQ(fake_i2c_bus::opens(), 2u);
}

TEST_F(BusBoard, ARunOfFileEepromsNeverOpensTheBus) {
  settings("i2c_bus=" + std::string(fake_bus_path) + "\n");
  fake_bus("device 0x20 16\n");
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(write_dut({1}), 1);
  EXPECT_EQ(fake_i2c_bus::opens(), 0u);
}

// A bus named relative to the board directory is found there.
TEST_F(BusBoard, ARelativeBusIsTakenFromTheBoardDirectory) {
  settings("i2c_bus=bus\ncypress_eeprom=i2c:0x50\ncypress_eeprom_size=256\n");
  ASSERT_EQ(fake_i2c_bus::configure("bus " + board.file("bus") + "\neeprom 0x50 24c02\n", ""), "");
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(transactions().size(), 1u);
}

TEST_F(BusBoard, TheI2cOperationsReachTheBusInsteadOfTheFiles) {
  settings("i2c_bus=" + std::string(fake_bus_path) + "\n");
  fake_bus("device 0x20 256\n");
  board.write("i2c/20.bin", std::vector<uint8_t>(256, 0xEE));
  ASSERT_EQ(sim.read_i2c_device(0, 0x20, 0x10, buffer.data(), 4, 8), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4),
            (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13}));
  ASSERT_EQ(sim.read_i2c_device(0, 0x20, 0x10, buffer.data(), 2, 16), 1);
  const std::vector<uint8_t> data{0xA0, 0xA1, 0xA2, 0xA3};
  ASSERT_EQ(sim.write_i2c_device(0, 0x20, 0x40, data.data(), 2, 8, 16), 1);
  EXPECT_EQ(fake_i2c_bus::memory(fake_bus_path, 0x20)[0x43], 0xA3);
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W20:1 R20:4 ok", "W20:1 R20:4 ok", "W20:5 ok"}));
  EXPECT_EQ(board.read_bytes("i2c/20.bin"), std::vector<uint8_t>(256, 0xEE));
}

TEST_F(BusBoard, ReadsSendTheBoardsIndexWidthAndWritesTheirOwn) {
  settings("i2c_bus=" + std::string(fake_bus_path) + "\ni2c_index_width=16\n");
  fake_bus("device 0x21 1024 index=16\n");
  ASSERT_EQ(sim.read_i2c_device(0, 0x21, 0x0123, buffer.data(), 1, 8), 1);
  EXPECT_EQ(buffer[0], 0x23);
  ASSERT_EQ(sim.write_i2c_device(0, 0x21, 0x0300, buffer.data(), 1, 16, 8), 1);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W21:2 R21:1 ok", "W21:3 ok"}));
  // An 8-bit index cannot reach register 0x300: nothing is sent.
  EXPECT_EQ(sim.write_i2c_device(0, 0x21, 0x0300, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(transactions().size(), 2u);
}

TEST_F(BusBoard, NoAcknowledgeAndBadArgumentsFailSilently) {
  settings("i2c_bus=" + std::string(fake_bus_path) + "\n");
  fake_bus("");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sim.read_i2c_device(0, 0x20, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x20, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(transactions().size(), 2u);
  EXPECT_EQ(sim.read_i2c_device(0, 0x80, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(1, 0x20, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(transactions().size(), 2u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BusBoard, AWidthThatIsNot8Or16IsNamedAndReachesNoBus) {
  settings("i2c_bus=" + std::string(fake_bus_path) + "\n");
  fake_bus("device 0x20 16\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sim.write_i2c_device(0, 0x20, 0, buffer.data(), 1, 12, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x20, 0, buffer.data(), 1, 12, 0), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x20, 0, buffer.data(), 1, 32), 0);
  EXPECT_TRUE(transactions().empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "libkxdll: KxBoardWriteI2CDEVICE: an index width of 12 bits; 8 and 16 are supported\n"
            "libkxdll: KxBoardWriteI2CDEVICE: a data width of 0 bits; 8 and 16 are supported\n"
            "libkxdll: KxBoardReadI2CDEVICE: a data width of 32 bits; 8 and 16 are supported\n");
}

// The same calls on a file board and on a board whose EEPROMs are a 24C08
// and a 24C02: both hold the same bytes, and read the same back.
TEST_F(BusBoard, EepromsOnTheBusHoldWhatTheFileBoardHolds) {
  const temp_directory file_board;
  const auto program = [&](simulated_board& target) {
    const std::vector<uint8_t> cypress = counting_bytes(1024, 0x40);
    const std::vector<uint8_t> dut(172, 0xC3);
    const std::vector<uint8_t> patch{1, 2, 3};
    EXPECT_EQ(target.write_cypress_eeprom(0, 0, cypress.data(), 1024), 1);
    EXPECT_EQ(target.write_dut_eeprom(0, 0, dut.data(), 172), 1);
    EXPECT_EQ(target.write_dut_eeprom(0, 0, patch.data(), 3), 1);
    std::vector<uint8_t> back(2048);
    EXPECT_EQ(target.read_cypress_eeprom(0, 0, back.data(), 1024), 1);
    EXPECT_EQ(target.read_dut_eeprom(0, 0, back.data() + 1024, 1024), 1);
    target.shutdown();
    return back;
  };
  std::vector<uint8_t> from_files;
  {
    const scoped_environment_variable other("KXDLL_BOARD", file_board.path().c_str());
    simulated_board files;
    from_files = program(files);
  }
  settings("i2c_bus=" + std::string(fake_bus_path) +
           "\ncypress_eeprom=i2c:0x54\ncypress_eeprom_page=16\n"
           "dut_eeprom=i2c:0x50\ndut_eeprom_size=256\n");
  fake_bus("eeprom 0x50 24c02\neeprom 0x54 24c08\n");
  EXPECT_EQ(program(sim), from_files);

  EXPECT_EQ(fake_i2c_bus::memory(fake_bus_path, 0x54), file_board.read_bytes("cypress.eeprom"));
  const std::vector<uint8_t> dut_file = file_board.read_bytes("dut.eeprom");
  EXPECT_EQ(fake_i2c_bus::memory(fake_bus_path, 0x50),
            std::vector<uint8_t>(dut_file.begin(), dut_file.begin() + 256));
  EXPECT_TRUE(std::all_of(dut_file.begin() + 256, dut_file.end(),
                          [](uint8_t byte) { return byte == 0xFF; }));
  EXPECT_EQ(board.entries(), std::vector<std::string>{"board.txt"});
}

TEST_F(BusBoard, WhatNeverReachesTheBus) {
  settings("i2c_bus=" + std::string(fake_bus_path) +
           "\ndut_eeprom=i2c:0x50\ndut_board=absent\n"
           "cypress_eeprom=i2c:0x54\nresult.KxBoardWriteCypressEEPROM=0\n");
  fake_bus("eeprom 0x50 24c02\neeprom 0x54 24c08\n");
  EXPECT_EQ(read_dut(), 0);
  EXPECT_EQ(write_dut({1}), 0);
  EXPECT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 0);
  EXPECT_EQ(read_cypress(0), 0);
  EXPECT_EQ(sim.read_cypress_eeprom(1, 0, buffer.data(), 1024), 0);
  EXPECT_TRUE(transactions().empty());
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(transactions().size(), 4u);
}

TEST_F(BusBoard, AnAllInOneBoardFindsItsNameInACypressEepromOnTheBus) {
  settings("i2c_bus=" + std::string(fake_bus_path) +
           "\ncypress_eeprom=i2c:0x54\ncypress_eeprom_page=16\ndut_board=all-in-one\n");
  fake_bus("eeprom 0x54 24c08\n");
  const std::vector<uint8_t> cypress = cypress_naming("fmc.bin");
  ASSERT_EQ(sim.write_cypress_eeprom(0, 0, cypress.data(), 1024), 1);
  board.write("eeprom/fmc.bin", counting_bytes(1024));
  ASSERT_EQ(read_dut(), 1);
  EXPECT_EQ(buffer, counting_bytes(1024));
}

TEST_F(BusBoard, AnEepromOnTheBusWithoutABusFailsEnumeration) {
  settings("cypress_eeprom=i2c:0x50\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      board.file("board.txt") + ":1: cypress_eeprom is on the I2C bus, but i2c_bus is not set\n");
  EXPECT_EQ(read_cypress(), 0);
}

}  // namespace
