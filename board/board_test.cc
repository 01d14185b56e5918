#include "board/board.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>

#include "board/test_support.h"
#include "tests/fake_i2c_bus/fake_bus_test.h"

namespace {

namespace fs = std::filesystem;

int32_t callback(void*, int32_t, void*) { return 1; }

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

TEST_F(Board, EnumerationReportsOneBoard) {
  int32_t count = -1;
  int32_t number = -1;
  std::array<uint8_t, 16> name{};
  ASSERT_EQ(sim.enumerate(&count, &number, name.data()), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.data())), "simulated board");
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
}

TEST_F(Board, SetUpOperationsSucceed) {
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.configure_gui_change_callback(callback), 1);
  EXPECT_EQ(sim.configure_dll_event_callback(callback), 1);
  EXPECT_EQ(sim.shutdown(), 1);
}

TEST_F(Board, ARunThatOnlyReadsCreatesNothing) {
  const scoped_environment_variable missing("KXDLL_BOARD", board.file("state/board").c_str());
  int32_t type = -1;
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  buffer.assign(1024, 0);
  EXPECT_EQ(read_dut(), 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(sim.shutdown(), 1);
  EXPECT_FALSE(board.exists("state"));
}

TEST_F(Board, TheFirstWriteCreatesTheBoardDirectory) {
  const scoped_environment_variable missing("KXDLL_BOARD", board.file("new").c_str());
  const std::vector<uint8_t> image = counting_bytes(300);
  ASSERT_EQ(sim.write_cypress_eeprom(0, 0, image.data(), 300), 1);
  ASSERT_EQ(read_cypress(), 1);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.begin()));
  EXPECT_EQ(board.entries("new"),
            (std::vector<std::string>{".cypress.eeprom.lock", "cypress.eeprom"}));
}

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

TEST_F(Board, EepromLengthsRunFromOneTo1024) {
  const std::vector<uint8_t> image(1025, 0x11);
  for (const int32_t bad : {0, -1, 1025, INT32_MIN}) {
    EXPECT_EQ(read_cypress(bad), 0) << bad;
    EXPECT_EQ(sim.write_cypress_eeprom(0, 0, image.data(), bad), 0) << bad;
    EXPECT_EQ(read_dut(bad), 0) << bad;
    EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), bad), 0) << bad;
  }
  EXPECT_EQ(sim.read_cypress_eeprom(0, 0, nullptr, 1024), 0);
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, nullptr, 4), 0);
  EXPECT_TRUE(board.entries().empty());
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 1), 1);
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 1024), 1);
  EXPECT_EQ(read_dut(1), 1);
  EXPECT_EQ(read_cypress(1024), 1);
}

TEST_F(Board, OnlyBoardZeroSlotZeroExists) {
  int32_t type = 0;
  for (const auto& [number, slot] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}}) {
    EXPECT_EQ(sim.get_dut_eeprom_type(number, slot, &type), 0);
    EXPECT_EQ(sim.read_cypress_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.write_cypress_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.read_dut_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.write_dut_eeprom(number, slot, buffer.data(), 1024), 0);
  }
  board.write("i2c/50.bin", counting_bytes(16));
  EXPECT_EQ(sim.read_i2c_device(1, 0x50, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(1, 0x50, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, nullptr), 0);
}

TEST_F(Board, TheTwoEepromsAreApart) {
  ASSERT_EQ(write_dut({1, 2, 3}), 1);
  ASSERT_EQ(read_cypress(), 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  ASSERT_EQ(read_dut(3), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3),
            (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(board.entries(), (std::vector<std::string>{".dut.eeprom.lock", "dut.eeprom"}));
}

TEST_F(Board, SettingsChooseTheDutKindAndTheEepromFiles) {
  settings("dut_eeprom_type=-1\ncypress_eeprom=images/cy.bin\ndut_eeprom=" +
           board.file("elsewhere/dut.bin") + "\n");
  fs::create_directories(board.file("images"));
  fs::create_directories(board.file("elsewhere"));
  int32_t type = 0;
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, -1);
  ASSERT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 1);
  ASSERT_EQ(write_dut({9}), 1);
  EXPECT_EQ(board.read_bytes("images/cy.bin"), buffer);
  EXPECT_EQ(board.read_bytes("elsewhere/dut.bin")[0], 9);
}

TEST_F(Board, WithoutADutBoardTheDutEepromFails) {
  settings("dut_board=absent\ndut_eeprom_type=5\n");
  board.write("dut.eeprom", counting_bytes(1024));
  EXPECT_EQ(read_dut(), 0);
  EXPECT_EQ(write_dut({1}), 0);
  EXPECT_EQ(board.read_bytes("dut.eeprom"), counting_bytes(1024));
  int32_t type = 0;
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 1);
}

// A Cypress EEPROM image whose records name the DUT image file name.
std::vector<uint8_t> cypress_naming(std::string_view name) {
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

TEST_F(AllInOneBoard, TheDutEepromReadsAsTheNamedFileErasedPastItsEnd) {
  name_image("fmc.bin");
  board.write("eeprom/fmc.bin", counting_bytes(300, 1));
  board.write("dut.eeprom", std::vector<uint8_t>(1024, 0));  // no chip: never read
  EXPECT_EQ(read_dut_telling(), std::pair(1, std::string()));
  std::vector<uint8_t> expected = counting_bytes(300, 1);
  expected.resize(1024, 0xFF);
  EXPECT_EQ(buffer, expected);
  EXPECT_EQ(read_dut(8), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 8), counting_bytes(8, 1));
  EXPECT_EQ(read_dut(0), 0);
}

// No record, no name or no file: nothing there, which the tool's hint tells.
TEST_F(AllInOneBoard, NothingThereFailsSilently) {
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));  // an erased Cypress EEPROM
  name_image("");
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));
  name_image("fmc.bin");
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));
}

// The name comes from an EEPROM: nothing outside eeprom/ is opened, not even
// through a link placed there.
TEST_F(AllInOneBoard, NamesThatLeadOutsideTheFolderAreRefused) {
  board.write("secret", counting_bytes(16));
  board.write("eeprom/fmc.bin", counting_bytes(16));
  fs::create_symlink("../secret", board.file("eeprom/link.bin"));
  const std::string folder = board.file("eeprom");
  const std::pair<std::string, std::string> cases[] = {
      {"../secret",
       folder + ": refused the Cypress EEPROM's dut_image \"../secret\": a \"/\" in it"},
      {"..", folder + ": refused the Cypress EEPROM's dut_image \"..\": not a file name"},
      {"fmc\x01.bin",
       folder +
           ": refused the Cypress EEPROM's dut_image \"fmc\\x01.bin\": a control character in it"},
      {std::string(256, 'n'), folder + ": refused the Cypress EEPROM's dut_image \"" +
                                  std::string(256, 'n') + "\": longer than 255 bytes"},
      {"link.bin", folder + "/link.bin: cannot read: not a regular file"},
  };
  for (const auto& [name, line] : cases) {
    name_image(name);
    EXPECT_EQ(read_dut_telling(), std::pair(0, line + "\n")) << name;
  }
}

// Nor through the folder itself: a link in its place is not followed.
TEST_F(AllInOneBoard, AFolderThatIsALinkIsNotFollowed) {
  board.write("elsewhere/fmc.bin", counting_bytes(16));
  fs::create_symlink("elsewhere", board.file("eeprom"));
  name_image("fmc.bin");
  EXPECT_EQ(read_dut_telling(),
            std::pair(0, board.file("eeprom/fmc.bin") + ": cannot read: Not a directory\n"));
}

TEST_F(AllInOneBoard, TheDutEepromCannotBeWritten) {
  name_image("fmc.bin");
  testing::internal::CaptureStderr();
  EXPECT_EQ(write_dut({1, 2}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.file("eeprom") +
                ": cannot write the DUT EEPROM: on an all-in-one board the DUT image is the file "
                "eeprom/NAME that the Cypress EEPROM's dut_image names, made with -dut_image\n");
  EXPECT_EQ(board.entries(), (std::vector<std::string>{"board.txt", "cypress.eeprom"}));
  EXPECT_EQ(read_cypress(), 1);  // the Cypress EEPROM is as it was
  EXPECT_EQ(buffer, cypress_naming("fmc.bin"));
}

TEST_F(Board, BoardFileIsReadOncePerRun) {
  settings("dut_eeprom_type=1\n");
  int32_t type = 0;
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  settings("dut_eeprom_type=2\n");
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 1);
  restart();
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 2);
}

TEST_F(Board, TheBoardDirectoryIsChosenAgainAfterShutdown) {
  const temp_directory other;
  other.write("board.txt", "dut_eeprom_type=3\n");
  int32_t type = 0;
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 0);
  const scoped_environment_variable moved("KXDLL_BOARD", other.path().c_str());
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 0);
  restart();
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 3);
}

TEST_F(Board, ABadBoardFileFailsEnumerationWithOneLine) {
  settings("log=calls.log\ndut_board=maybe\n");
  board.write("cypress.eeprom", counting_bytes(1024));
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.configure_gui_change_callback(callback), 1);
  EXPECT_EQ(sim.configure_dll_event_callback(callback), 1);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 0);
  int32_t type = 0;
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 0);
  EXPECT_EQ(read_cypress(), 0);
  EXPECT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 0);
  EXPECT_EQ(read_dut(), 0);
  EXPECT_EQ(write_dut({1}), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.file("board.txt") +
                ":2: bad value \"maybe\" for dut_board: expected present, absent or all-in-one\n");
  EXPECT_EQ(sim.shutdown(), 1);
  EXPECT_EQ(board.entries(), (std::vector<std::string>{"board.txt", "cypress.eeprom"}));
  EXPECT_EQ(board.read_bytes("cypress.eeprom"), counting_bytes(1024));

  settings("log=calls.log\ndut_board=absent\n");
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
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

TEST_F(Board, AGoodRunPrintsNothing) {
  settings("log=calls.log\n");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  int32_t type = 0;
  sim.debug_module_modify_all(1);
  sim.enumerate(nullptr, nullptr, nullptr);
  sim.get_dut_eeprom_type(0, 0, &type);
  read_cypress(0);  // a failure prints nothing either
  write_dut({1});
  sim.shutdown();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Board, TheLogHasALineForEveryCall) {
  settings("log=calls.log\nresult.KxBoardWriteDutEEPROM=2\nresult.KxBoardReadI2CDEVICE=0\n");
  board.write("i2c/50.bin", counting_bytes(256));
  std::array<uint8_t, 16> name{};
  int32_t out1 = 0;
  int32_t out2 = 0;
  int32_t type = 0;
  sim.debug_module_modify_all(1);
  sim.configure_gui_change_callback(callback);
  sim.configure_dll_event_callback(callback);
  sim.enumerate(&out1, &out2, name.data());
  sim.get_dut_eeprom_type(0, 0, &type);
  read_cypress();
  sim.write_cypress_eeprom(0, 0, buffer.data(), 172);
  read_dut();
  write_dut({1, 2});
  sim.read_i2c_device(0, 80, 0, buffer.data(), 256, 8);
  sim.write_i2c_device(0, 0x50, 16, buffer.data(), -3, 16, 8);
  sim.read_cypress_eeprom(-7, 2147483647, buffer.data(), INT32_MIN);
  sim.shutdown();
  EXPECT_EQ(board.read("calls.log"),
            "KxDebugModuleModifyAll 1\n"
            "KxBoardConfigureGuiChangeCallback\n"
            "KxBoardConfigureDllEventCallback\n"
            "KxBoardEnum\n"
            "KxBoardGetDutEEPROMType 0 0\n"
            "KxBoardReadCypressEEPROM 0 0 1024\n"
            "KxBoardWriteCypressEEPROM 0 0 172\n"
            "KxBoardReadDutEEPROM 0 0 1024\n"
            "KxBoardWriteDutEEPROM 0 0 2\n"
            "KxBoardReadI2CDEVICE 0 80 0 256 8\n"
            "KxBoardWriteI2CDEVICE 0 80 16 -3 16 8\n"
            "KxBoardReadCypressEEPROM -7 2147483647 -2147483648\n"
            "KxBoardShutdown\n");
}

TEST_F(Board, ALogThatCannotBeWrittenIsToldOnceAndDoesNotStopTheCall) {
  settings("log=no/such/folder/calls.log\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(write_dut({1}), 1);
  EXPECT_EQ(read_dut(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.file("no/such/folder/calls.log") + ": cannot open: No such file or directory\n");
  EXPECT_EQ(board.entries(),
            (std::vector<std::string>{".dut.eeprom.lock", "board.txt", "dut.eeprom"}));

  // The next run tells it again.
  restart();
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_dut(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Board, ALogOnAFullDiskSaysSo) {
  settings("log=/dev/full\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/dev/full: cannot write: No space left on device\n");
}

// Every operation, called as the tool calls it, with what it must not touch
// when its result is forced.
struct Call {
  const char* name;
  std::function<int32_t(simulated_board&, uint8_t*)> call;
};

class ForcedResult : public temp_board_test, public testing::WithParamInterface<Call> {};

TEST_P(ForcedResult, ReturnsTheNumberAndDoesNothingElse) {
  settings(std::string("log=calls.log\nresult.") + GetParam().name + "=-5\n");
  board.write("i2c/50.bin", counting_bytes(256));
  board.write("dut.eeprom", counting_bytes(1024, 1));
  simulated_board sim;
  std::vector<uint8_t> bytes(1024, 0x5A);
  EXPECT_EQ(GetParam().call(sim, bytes.data()), -5);
  EXPECT_EQ(bytes, std::vector<uint8_t>(1024, 0x5A));
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), counting_bytes(256));
  EXPECT_EQ(board.read_bytes("dut.eeprom"), counting_bytes(1024, 1));
  EXPECT_EQ(board.entries(),
            (std::vector<std::string>{"board.txt", "calls.log", "dut.eeprom", "i2c"}));
  EXPECT_TRUE(board.read("calls.log").starts_with(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ForcedResult,
    testing::Values(
        Call{"KxDebugModuleModifyAll",
             [](simulated_board& b, uint8_t*) { return b.debug_module_modify_all(1); }},
        Call{
            "KxBoardConfigureGuiChangeCallback",
            [](simulated_board& b, uint8_t*) { return b.configure_gui_change_callback(callback); }},
        Call{"KxBoardConfigureDllEventCallback",
             [](simulated_board& b, uint8_t*) { return b.configure_dll_event_callback(callback); }},
        Call{"KxBoardEnum",
             [](simulated_board& b, uint8_t* p) { return b.enumerate(nullptr, nullptr, p); }},
        Call{"KxBoardGetDutEEPROMType",
             [](simulated_board& b, uint8_t* p) {
               return b.get_dut_eeprom_type(0, 0, reinterpret_cast<int32_t*>(p));
             }},
        Call{"KxBoardReadCypressEEPROM",
             [](simulated_board& b, uint8_t* p) { return b.read_cypress_eeprom(0, 0, p, 1024); }},
        Call{"KxBoardWriteCypressEEPROM",
             [](simulated_board& b, uint8_t* p) { return b.write_cypress_eeprom(0, 0, p, 1024); }},
        Call{"KxBoardReadDutEEPROM",
             [](simulated_board& b, uint8_t* p) { return b.read_dut_eeprom(0, 0, p, 1024); }},
        Call{"KxBoardWriteDutEEPROM",
             [](simulated_board& b, uint8_t* p) { return b.write_dut_eeprom(0, 0, p, 1024); }},
        Call{"KxBoardReadI2CDEVICE",
             [](simulated_board& b, uint8_t* p) {
               return b.read_i2c_device(0, 0x50, 0, p, 256, 8);
             }},
        Call{"KxBoardWriteI2CDEVICE",
             [](simulated_board& b, uint8_t* p) {
               return b.write_i2c_device(0, 0x50, 0, p, 256, 8, 8);
             }},
        Call{"KxBoardShutdown", [](simulated_board& b, uint8_t*) { return b.shutdown(); }}),
    [](const testing::TestParamInfo<Call>& info) { return std::string(info.param.name); });

TEST_F(Board, AForcedFailureOfEnumeration) {
  settings("result.KxBoardEnum=0\n");
  int32_t out1 = 42;
  EXPECT_EQ(sim.enumerate(&out1, nullptr, nullptr), 0);
  EXPECT_EQ(out1, 42);
}

}  // namespace

namespace {

class BoardI2c : public Board {
 protected:
  void SetUp() override { board.write("i2c/50.bin", counting_bytes(256)); }
};

TEST_F(BoardI2c, ReadsItemsOfEightAndSixteenBits) {
  ASSERT_EQ(sim.read_i2c_device(0, 0x50, 0x10, buffer.data(), 4, 8), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
            (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x5A}));
  ASSERT_EQ(sim.read_i2c_device(0, 0x50, 0x10, buffer.data(), 2, 16), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
            (std::vector<uint8_t>{0x20, 0x21, 0x22, 0x23, 0x5A}));
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 256, 8), 1);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 128, 16), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 256), counting_bytes(256));
}

TEST_F(BoardI2c, AReadPastTheEndFails) {
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 257, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 255, buffer.data(), 2, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 129, 16), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 128, buffer.data(), 1, 16), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 127, buffer.data(), 1, 16), 1);
}

TEST_F(BoardI2c, WritesItemsInPlace) {
  const std::vector<uint8_t> data{0xF0, 0xF1, 0xF2, 0xF3};
  ASSERT_EQ(sim.write_i2c_device(0, 0x50, 0x10, data.data(), 2, 8, 8), 1);
  ASSERT_EQ(sim.write_i2c_device(0, 0x50, 0x10, data.data(), 2, 16, 16), 1);
  std::vector<uint8_t> expected = counting_bytes(256);
  expected[0x10] = 0xF0;
  expected[0x11] = 0xF1;
  std::copy(data.begin(), data.end(), expected.begin() + 0x20);
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), expected);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 127, data.data(), 2, 8, 16), 0);
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), expected);
}

TEST_F(BoardI2c, WidthsAndAddressesOutsideTheBusFail) {
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 1, 32), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 0, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, -1, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, nullptr, 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 0, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 12, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 8, 12), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, nullptr, 1, 8, 8), 0);
  // 0x50 + 0x100 would name the same file if the address were cut to a byte.
  board.write("i2c/7f.bin", counting_bytes(4));
  EXPECT_EQ(sim.read_i2c_device(0, 0x7F, 0, buffer.data(), 1, 8), 1);
  for (const int32_t address : {0x80, 0x150, -1, -0xB0}) {
    EXPECT_EQ(sim.read_i2c_device(0, address, 0, buffer.data(), 1, 8), 0) << address;
    EXPECT_EQ(sim.write_i2c_device(0, address, 0, buffer.data(), 1, 8, 8), 0) << address;
  }
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), counting_bytes(256));
  EXPECT_EQ(board.entries("i2c"), (std::vector<std::string>{"50.bin", "7f.bin"}));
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
