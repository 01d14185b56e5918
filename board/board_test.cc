/*
 * Drives simulated_board through real files in a temporary board directory and checks results,
 * buffers, directory listings and standard error. The fixtures supply the board directory, a
 * simulated board and a buffer; a test writes board.txt or device files first, because the first
 * operation fixes the settings for the run. Many tests compare the directory's entries afterwards,
 * so that a call which should change nothing cannot leave a lock file or image unnoticed. One
 * parameterised suite repeats the forced-result check for each operation, and the last group
 * covers I2C transfers.
 */
#include "board/board.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "board/board_test.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Board, EnumerationReportsOneBoard) {
  int32_t count = -1;
  int32_t number = -1;
  // Sixteen bytes is the full size that enumerate writes. The string comparison below stops at the
  // terminator, so it also proves that one was copied.
  std::array<uint8_t, 16> name{};
  ASSERT_EQ(sim.enumerate(&count, &number, name.data()), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.data())), "simulated board");
  // Null outputs are skipped, not treated as an error.
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
}

TEST_F(Board, SetUpOperationsSucceed) {
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.configure_gui_change_callback(callback), 1);
  EXPECT_EQ(sim.configure_dll_event_callback(callback), 1);
  EXPECT_EQ(sim.shutdown(), 1);
}

TEST_F(Board, ARunThatOnlyReadsCreatesNothing) {
  // The variable must be set before the first operation, which chooses the directory. Neither
  // state nor state/board exists at this point.
  const scoped_environment_variable missing("KXDLL_BOARD", board.file("state/board").c_str());
  int32_t type = -1;
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.enumerate(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(read_cypress(), 1);
  // An EEPROM without a file reads as erased, 1024 bytes of 0xFF, and the read counts as a
  // success.
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  // Clearing the buffer makes sure that the 0xFF bytes checked next come from the DUT read and are
  // not left over from the Cypress read.
  buffer.assign(1024, 0);
  EXPECT_EQ(read_dut(), 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  // Unlike an EEPROM, an I2C device without a file does not exist, so both the read and the write
  // fail.
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(sim.shutdown(), 1);
  // Looking for the parent folder catches a directory made halfway as well as a finished one.
  EXPECT_FALSE(board.exists("state"));
}

TEST_F(Board, TheFirstWriteCreatesTheBoardDirectory) {
  const scoped_environment_variable missing("KXDLL_BOARD", board.file("new").c_str());
  // The write covers 300 of the 1024 bytes, and the comparison below looks at just those 300.
  const std::vector<uint8_t> image = counting_bytes(300);
  ASSERT_EQ(sim.write_cypress_eeprom(0, 0, image.data(), 300), 1);
  ASSERT_EQ(read_cypress(), 1);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.begin()));
  // The write leaves its lock file beside the image, and the DUT EEPROM gets no file from a
  // Cypress write.
  EXPECT_EQ(board.entries("new"),
            (std::vector<std::string>{".cypress.eeprom.lock", "cypress.eeprom"}));
}

TEST_F(Board, EepromLengthsRunFromOneTo1024) {
  // The image really holds 1025 bytes, so a length of 1025 is refused for the EEPROM's limit and
  // not for want of data.
  const std::vector<uint8_t> image(1025, 0x11);
  // These are the values just outside 1 to 1024, plus negative ones that would turn into huge
  // sizes if they were cast unchecked.
  for (const int32_t bad : {0, -1, 1025, INT32_MIN}) {
    EXPECT_EQ(read_cypress(bad), 0) << bad;
    EXPECT_EQ(sim.write_cypress_eeprom(0, 0, image.data(), bad), 0) << bad;
    EXPECT_EQ(read_dut(bad), 0) << bad;
    EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), bad), 0) << bad;
  }
  EXPECT_EQ(sim.read_cypress_eeprom(0, 0, nullptr, 1024), 0);
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, nullptr, 4), 0);
  // This has to come before the good writes below: it shows that the refused ones made neither an
  // image nor a lock file.
  EXPECT_TRUE(board.entries().empty());
  // Both ends of the range, 1 and 1024, are accepted.
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 1), 1);
  EXPECT_EQ(sim.write_dut_eeprom(0, 0, image.data(), 1024), 1);
  EXPECT_EQ(read_dut(1), 1);
  EXPECT_EQ(read_cypress(1024), 1);
}

TEST_F(Board, OnlyBoardZeroSlotZeroExists) {
  int32_t type = 0;
  // Each pair is wrong in one number only, so the board and the slot are shown to be checked
  // separately.
  for (const auto& [number, slot] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}}) {
    EXPECT_EQ(sim.get_dut_eeprom_type(number, slot, &type), 0);
    EXPECT_EQ(sim.read_cypress_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.write_cypress_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.read_dut_eeprom(number, slot, buffer.data(), 1024), 0);
    EXPECT_EQ(sim.write_dut_eeprom(number, slot, buffer.data(), 1024), 0);
  }
  // With the device file in place, board number 1 is the only reason left for the I2C calls to
  // fail. These calls take no slot.
  board.write("i2c/50.bin", counting_bytes(16));
  EXPECT_EQ(sim.read_i2c_device(1, 0x50, 0, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(1, 0x50, 0, buffer.data(), 1, 8, 8), 0);
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, nullptr), 0);
}

TEST_F(Board, TheTwoEepromsAreApart) {
  ASSERT_EQ(write_dut({1, 2, 3}), 1);
  ASSERT_EQ(read_cypress(), 1);
  // Three bytes written to the DUT EEPROM leave the Cypress EEPROM erased, which would not hold if
  // they shared a file.
  EXPECT_EQ(buffer, std::vector<uint8_t>(1024, 0xFF));
  ASSERT_EQ(read_dut(3), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3),
            (std::vector<uint8_t>{1, 2, 3}));
  // The Cypress read adds no file or lock of its own; both entries come from the DUT write.
  EXPECT_EQ(board.entries(), (std::vector<std::string>{".dut.eeprom.lock", "dut.eeprom"}));
}

TEST_F(Board, SettingsChooseTheDutKindAndTheEepromFiles) {
  // One path is relative and is found under the board directory, the other is absolute and is used
  // as it stands.
  settings("dut_eeprom_type=-1\ncypress_eeprom=images/cy.bin\ndut_eeprom=" +
           board.file("elsewhere/dut.bin") + "\n");
  fs::create_directories(board.file("images"));
  fs::create_directories(board.file("elsewhere"));
  int32_t type = 0;
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  // A type of -1 is an ordinary setting handed to the caller; success is judged by the return
  // value alone.
  EXPECT_EQ(type, -1);
  ASSERT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 1);
  ASSERT_EQ(write_dut({9}), 1);
  EXPECT_EQ(board.read_bytes("images/cy.bin"), buffer);
  EXPECT_EQ(board.read_bytes("elsewhere/dut.bin")[0], 9);
}

TEST_F(Board, WithoutADutBoardTheDutEepromFails) {
  settings("dut_board=absent\ndut_eeprom_type=5\n");
  // A readable DUT file is put there on purpose: the reads and writes must fail because the board
  // is absent, not because the file is.
  board.write("dut.eeprom", counting_bytes(1024));
  EXPECT_EQ(read_dut(), 0);
  EXPECT_EQ(write_dut({1}), 0);
  EXPECT_EQ(board.read_bytes("dut.eeprom"), counting_bytes(1024));
  int32_t type = 0;
  // The type comes from the settings without asking whether a DUT board is present, so it is still
  // reported.
  EXPECT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(read_cypress(), 1);
  EXPECT_EQ(sim.write_cypress_eeprom(0, 0, buffer.data(), 1024), 1);
}

TEST_F(AllInOneBoard, TheDutEepromReadsAsTheNamedFileErasedPastItsEnd) {
  name_image("fmc.bin");
  board.write("eeprom/fmc.bin", counting_bytes(300, 1));
  board.write("dut.eeprom", std::vector<uint8_t>(1024, 0));  // no chip: never read
  EXPECT_EQ(read_dut_telling(), std::pair(1, std::string()));
  std::vector<uint8_t> expected = counting_bytes(300, 1);
  // The file supplies 300 bytes and the remaining 724 must read as 0xFF, as in a chip that was
  // never written there.
  expected.resize(1024, 0xFF);
  EXPECT_EQ(buffer, expected);
  // A request shorter than the image returns its first 8 bytes, although the lookup reads the
  // whole Cypress EEPROM.
  EXPECT_EQ(read_dut(8), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 8), counting_bytes(8, 1));
  // A length of 0 fails even though the image exists, because read_dut checks the caller's length
  // on this path too.
  EXPECT_EQ(read_dut(0), 0);
}

// No record, no name or no file: nothing there, which the tool's hint tells.
TEST_F(AllInOneBoard, NothingThereFailsSilently) {
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));  // an erased Cypress EEPROM
  name_image("");
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));
  // The record now names an image, but this test never creates eeprom/fmc.bin.
  name_image("fmc.bin");
  EXPECT_EQ(read_dut_telling(), std::pair(0, std::string()));
}

// The name comes from an EEPROM: nothing outside eeprom/ is opened.
TEST_F(AllInOneBoard, NamesThatLeadOutsideTheFolderAreRefused) {
  // The target of "../secret" exists, so the failure comes from refusing the name and not from a
  // missing file.
  board.write("secret", counting_bytes(16));
  board.write("eeprom/fmc.bin", counting_bytes(16));
  const std::string folder = board.shown("eeprom");
  // Each case pairs a name with its exact line. The control character must appear escaped as \x01,
  // and 256 letters are one more than the 255 bytes allowed.
  const std::pair<std::string, std::string> cases[] = {
      {"../secret",
       folder + ": refused the Cypress EEPROM's dut_image \"../secret\": a \"/\" in it"},
      {"..", folder + ": refused the Cypress EEPROM's dut_image \"..\": not a file name"},
      {"fmc\x01.bin",
       folder +
           ": refused the Cypress EEPROM's dut_image \"fmc\\x01.bin\": a control character in it"},
      {std::string(256, 'n'), folder + ": refused the Cypress EEPROM's dut_image \"" +
                                  std::string(256, 'n') + "\": longer than 255 bytes"},
  };
  for (const auto& [name, line] : cases) {
    name_image(name);
    EXPECT_EQ(read_dut_telling(), std::pair(0, line + "\n")) << name;
  }
}

TEST_F(AllInOneBoard, TheDutEepromCannotBeWritten) {
  name_image("fmc.bin");
  testing::internal::CaptureStderr();
  EXPECT_EQ(write_dut({1, 2}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.shown("eeprom") +
                ": cannot write the DUT EEPROM: on an all-in-one board the DUT image is the file "
                "eeprom/NAME that the Cypress EEPROM's dut_image names, made with -dut_image\n");
  // No DUT file and no lock file appear: the write is refused before anything is opened for it.
  EXPECT_EQ(board.entries(), (std::vector<std::string>{"board.txt", "cypress.eeprom"}));
  EXPECT_EQ(read_cypress(), 1);  // the Cypress EEPROM is as it was
  EXPECT_EQ(buffer, cypress_naming("fmc.bin"));
}

TEST_F(Board, BoardFileIsReadOncePerRun) {
  settings("dut_eeprom_type=1\n");
  int32_t type = 0;
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  // Rewriting board.txt in the middle of a run has no effect, so the next call still reports 1.
  // The new value 2 shows up only after restart.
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
  // The first directory has no board.txt, so the type is the default 0, which tells it apart from
  // the 3 in the other directory.
  EXPECT_EQ(type, 0);
  // Changing the variable alone does not move a session that is already open; the call below still
  // answers from the first directory.
  const scoped_environment_variable moved("KXDLL_BOARD", other.path().c_str());
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 0);
  restart();
  ASSERT_EQ(sim.get_dut_eeprom_type(0, 0, &type), 1);
  EXPECT_EQ(type, 3);
}

TEST_F(Board, ABadBoardFileFailsEnumerationWithOneLine) {
  // The log setting on the first line is good by itself, but the bad second line makes the whole
  // file unusable, so no calls.log may appear.
  settings("log=calls.log\ndut_board=maybe\n");
  board.write("cypress.eeprom", counting_bytes(1024));
  EXPECT_EQ(sim.debug_module_modify_all(1), 1);
  EXPECT_EQ(sim.configure_gui_change_callback(callback), 1);
  EXPECT_EQ(sim.configure_dll_event_callback(callback), 1);
  // Capturing starts before enumeration and lasts through the other operations, so the single
  // expected line also proves that those fail silently.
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
            board.shown("board.txt") +
                ":2: bad value \"maybe\" for dut_board: expected present, absent or all-in-one\n");
  // Shutdown succeeds without usable settings and drops the refused session, which is what lets
  // the corrected board.txt be read below.
  EXPECT_EQ(sim.shutdown(), 1);
  // The listing shows that nothing was logged, locked or created, and the check after it that the
  // refused write left the image alone.
  EXPECT_EQ(board.entries(), (std::vector<std::string>{"board.txt", "cypress.eeprom"}));
  EXPECT_EQ(board.read_bytes("cypress.eeprom"), counting_bytes(1024));

  settings("log=calls.log\ndut_board=absent\n");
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
  // A length of 0 is out of reach for the EEPROM, a failure that is kept silent.
  read_cypress(0);  // a failure prints nothing either
  write_dut({1});
  sim.shutdown();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Board, TheLogHasALineForEveryCall) {
  // The forced results show that a call is logged even when its operation does not run; neither 2
  // nor 0 appears in the log.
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
  // The count of -3 is logged as the caller gave it, before any check refuses it. Addresses are
  // logged in decimal, so 0x50 becomes 80.
  sim.write_i2c_device(0, 0x50, 16, buffer.data(), -3, 16, 8);
  // The extreme values check that the numbers are printed as signed 32-bit integers, down to
  // -2147483648.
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
  // The operation succeeds and writes its image although its log line could not be written.
  EXPECT_EQ(write_dut({1}), 1);
  EXPECT_EQ(read_dut(), 1);
  // Two calls failed to log, but one line is expected: log_problem_told is set after the first.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            board.shown("no/such/folder/calls.log") + ": cannot open: No such file or directory\n");
  // The missing folders of the log path are not created on the way.
  EXPECT_EQ(board.entries(),
            (std::vector<std::string>{".dut.eeprom.lock", "board.txt", "dut.eeprom"}));

  // The next run tells it again.
  restart();
  testing::internal::CaptureStderr();
  EXPECT_EQ(read_dut(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// Every operation, called as the tool calls it, with what it must not touch
// when its result is forced.
struct Call {
  // The name serves three times: in the result setting, as the expected start of the log, and as
  // the suffix of the generated test.
  const char* name;
  std::function<int32_t(simulated_board&, uint8_t*)> call;
};

class ForcedResult : public temp_board_test, public testing::WithParamInterface<Call> {};

TEST_P(ForcedResult, ReturnsTheNumberAndDoesNothingElse) {
  // The forced -5 is a number that no operation here returns by itself, so it can only come from
  // the setting.
  settings(std::string("log=calls.log\nresult.") + GetParam().name + "=-5\n");
  board.write("i2c/50.bin", counting_bytes(256));
  board.write("dut.eeprom", counting_bytes(1024, 1));
  simulated_board sim;
  // A recognisable fill makes any write into the caller's buffer visible.
  std::vector<uint8_t> bytes(1024, 0x5A);
  EXPECT_EQ(GetParam().call(sim, bytes.data()), -5);
  EXPECT_EQ(bytes, std::vector<uint8_t>(1024, 0x5A));
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), counting_bytes(256));
  EXPECT_EQ(board.read_bytes("dut.eeprom"), counting_bytes(1024, 1));
  // The call adds calls.log and nothing else. A lock file here would mean that an EEPROM backend
  // had been used.
  EXPECT_EQ(board.entries(),
            (std::vector<std::string>{"board.txt", "calls.log", "dut.eeprom", "i2c"}));
  // The log line is there although the operation was skipped, because run logs before it looks for
  // a forced result.
  EXPECT_TRUE(board.read("calls.log").starts_with(GetParam().name));
}

// All twelve operations are listed, with arguments that are otherwise valid, so a result other
// than -5 would mean that the operation really ran. The last lambda turns each name into the
// test's suffix.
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
               // The byte buffer doubles as the destination for the type, so storing one would
               // disturb the 0x5A fill.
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
               // Without the forced result this would overwrite all 256 bytes of the device file
               // with the fill value.
               return b.write_i2c_device(0, 0x50, 0, p, 256, 8, 8);
             }},
        Call{"KxBoardShutdown", [](simulated_board& b, uint8_t*) { return b.shutdown(); }}),
    [](const testing::TestParamInfo<Call>& info) { return std::string(info.param.name); });

TEST_F(Board, AForcedFailureOfEnumeration) {
  settings("result.KxBoardEnum=0\n");
  int32_t out1 = 42;
  // A forced 0 fails the call before its lambda runs, so the caller's 42 must survive.
  EXPECT_EQ(sim.enumerate(&out1, nullptr, nullptr), 0);
  EXPECT_EQ(out1, 42);
}

}  // namespace

namespace {

class BoardI2c : public Board {
 protected:
  // With counting bytes each value equals its offset in the file, so a value that was read tells
  // where it came from.
  void SetUp() override { board.write("i2c/50.bin", counting_bytes(256)); }
};

TEST_F(BoardI2c, ReadsItemsOfEightAndSixteenBits) {
  // The fifth byte must keep the buffer's 0x5A, which shows that four 8-bit items fill four bytes
  // and no more.
  ASSERT_EQ(sim.read_i2c_device(0, 0x50, 0x10, buffer.data(), 4, 8), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
            (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x5A}));
  // The index counts items: 0x10 times 2 bytes is offset 0x20, and two items give four bytes in
  // file order.
  ASSERT_EQ(sim.read_i2c_device(0, 0x50, 0x10, buffer.data(), 2, 16), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
            (std::vector<uint8_t>{0x20, 0x21, 0x22, 0x23, 0x5A}));
  // 256 items of 8 bits and 128 items of 16 bits are the same 256 bytes, the largest read that
  // this device allows.
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 256, 8), 1);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 128, 16), 1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 256), counting_bytes(256));
}

TEST_F(BoardI2c, AReadPastTheEndFails) {
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 257, 8), 0);
  // The first of the two bytes exists and the second does not; the read fails as a whole.
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 255, buffer.data(), 2, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 129, 16), 0);
  // A 16-bit item at index 128 starts at byte 256, just past the end, while index 127 covers the
  // last two bytes, 254 and 255.
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 128, buffer.data(), 1, 16), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 127, buffer.data(), 1, 16), 1);
}

TEST_F(BoardI2c, WritesItemsInPlace) {
  const std::vector<uint8_t> data{0xF0, 0xF1, 0xF2, 0xF3};
  // The same index lands in two places: 8-bit items change bytes 0x10 and 0x11, 16-bit items the
  // four bytes from 0x20.
  ASSERT_EQ(sim.write_i2c_device(0, 0x50, 0x10, data.data(), 2, 8, 8), 1);
  ASSERT_EQ(sim.write_i2c_device(0, 0x50, 0x10, data.data(), 2, 16, 16), 1);
  std::vector<uint8_t> expected = counting_bytes(256);
  expected[0x10] = 0xF0;
  expected[0x11] = 0xF1;
  std::copy(data.begin(), data.end(), expected.begin() + 0x20);
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), expected);
  // Two 16-bit items from index 127 would need bytes 254 to 257. The unchanged file shows that the
  // part which fits is not written either.
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 127, data.data(), 2, 8, 16), 0);
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), expected);
}

TEST_F(BoardI2c, WidthsAndAddressesOutsideTheBusFail) {
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 1, 32), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, buffer.data(), 0, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, -1, buffer.data(), 1, 8), 0);
  EXPECT_EQ(sim.read_i2c_device(0, 0x50, 0, nullptr, 1, 8), 0);
  // The index width is checked apart from the data width: 0 and 12 fail here beside a good data
  // width of 8.
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 0, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 12, 8), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, buffer.data(), 1, 8, 12), 0);
  EXPECT_EQ(sim.write_i2c_device(0, 0x50, 0, nullptr, 1, 8, 8), 0);
  // 0x50 + 0x100 would name the same file if the address were cut to a byte.
  board.write("i2c/7f.bin", counting_bytes(4));
  // 0x7F is the highest address accepted, and its file exists so that the read can succeed.
  EXPECT_EQ(sim.read_i2c_device(0, 0x7F, 0, buffer.data(), 1, 8), 1);
  // 0x80 is one past the end. Cut to a byte, 0x150 and -0xB0 would both become 0x50, whose file
  // exists, so they fail only if the full number is checked.
  for (const int32_t address : {0x80, 0x150, -1, -0xB0}) {
    EXPECT_EQ(sim.read_i2c_device(0, address, 0, buffer.data(), 1, 8), 0) << address;
    EXPECT_EQ(sim.write_i2c_device(0, address, 0, buffer.data(), 1, 8, 8), 0) << address;
  }
  EXPECT_EQ(board.read_bytes("i2c/50.bin"), counting_bytes(256));
  // The refused writes must not have created a file for any of the other addresses.
  EXPECT_EQ(board.entries("i2c"), (std::vector<std::string>{"50.bin", "7f.bin"}));
}

}  // namespace
