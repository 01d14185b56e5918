/*
 * Runs whole programming sessions of the Cypress layout and checks what reaches the copy, the
 * board's EEPROM file and its call log. The fixture points standard input at a prepared answer,
 * captures both output streams, and keeps the image and flag that the layout works on. TearDown
 * must undo the changes to the process, since later tests share its working directory and its
 * std::cin.
 */
#include "cypress/cypress_eeprom_layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "board/test_support.h"
#include "eeprom/program.h"

namespace {

// A run on a board of its own, in a working directory of its own (where
// cypress.bin goes), with the operator's answers as standard input.
class ProgramCypress : public temp_board_test {
 protected:
  void SetUp() override {
    settings("log=calls.log\n");
    board.write("work/cy.txt", "vid=0x1234\npid=0x5678\n");
    board.write("work/no_pid.txt", "vid=0x1234\n");
    std::filesystem::current_path(board.file("work"));
  }
  void TearDown() override {
    KxBoardShutdown();
    std::filesystem::current_path(start_directory);
    std::cin.rdbuf(standard_input);
  }

  // The answers go into the member stream, which must outlive the call because std::cin keeps
  // pointing at its buffer until TearDown. Swapping the buffer also clears an end-of-file state
  // left in std::cin.
  step_outcome program(const std::string& field_file, const std::string& answers) {
    this->answers.str(answers);
    std::cin.rdbuf(this->answers.rdbuf());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const step_outcome result = program_eeprom(layout, board.file(field_file), image, std::nullopt);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  std::array<uint8_t, KX_EEPROM_SIZE> image{};
  bool names_dut_image = false;
  // Bound to the flag above, so a read through layout shows in names_dut_image.
  cypress_eeprom_layout layout{names_dut_image};
  std::istringstream answers;
  std::string out;
  std::string err;

 private:
  // Both are taken at construction, before SetUp changes the directory and program() the input
  // buffer.
  const std::filesystem::path start_directory = std::filesystem::current_path();
  std::streambuf* const standard_input = std::cin.rdbuf();
};

// The image of cy.txt: the boot header, the identifiers and the end tag.
const std::string programmed_image("\xC0\x34\x12\x78\x56\0\0\0\0\0\0\0\0\0\0\0\0\x01", 18);

struct answer_case {
  const char* answers;
  bool written;
};

class Answer : public ProgramCypress, public testing::WithParamInterface<answer_case> {};

// A declined question still ends as done, with the image built in memory but nothing stored. The
// 18 in the log is the 17-byte header plus the end tag, not the size of the whole EEPROM.
TEST_P(Answer, AloneDecidesWhetherTheCopyAndTheBoardAreWritten) {
  EXPECT_EQ(program("work/cy.txt", GetParam().answers), step_outcome::done);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()), 18), programmed_image);
  if (GetParam().written) {
    EXPECT_EQ(board.read("work/cypress.bin"), programmed_image);
    EXPECT_EQ(board.read("cypress.eeprom").substr(0, 18), programmed_image);
    EXPECT_EQ(board.read("calls.log"), "KxBoardWriteCypressEEPROM 0 0 18\n");
  } else {
    EXPECT_FALSE(std::filesystem::exists(board.file("work/cypress.bin")));
    EXPECT_FALSE(std::filesystem::exists(board.file("cypress.eeprom")));
    EXPECT_EQ(board.read("calls.log"), "");
    EXPECT_TRUE(out.ends_with("Are you sure? (y/n):Aborted\n")) << out;
  }
}

// Blanks before the y are skipped and no newline is needed, but a capital, a longer word or the
// end of input counts as no.
INSTANTIATE_TEST_SUITE_P(Answers, Answer,
                         testing::Values(answer_case{"y\n", true}, answer_case{"  y", true},
                                         answer_case{"n\n", false}, answer_case{"Y\n", false},
                                         answer_case{"yes\n", false}, answer_case{"", false}));

TEST_F(ProgramCypress, AFileThatCannotBeUsedIsRefusedBeforeTheQuestion) {
  EXPECT_EQ(program("work/no_pid.txt", "y\n"), step_outcome::stopped);
  EXPECT_EQ(err, "VID and PID must be specified\n");
  EXPECT_EQ(out.find("Are you sure?"), std::string::npos);
  EXPECT_EQ(answers.tellg(), 0);  // the answer is left for no one
  EXPECT_FALSE(std::filesystem::exists(board.file("work/cypress.bin")));
  EXPECT_EQ(board.read("calls.log"), "");
}

TEST_F(ProgramCypress, AReadTellsWhetherTheEepromNamesADutImage) {
  // The length 21 is passed because the text holds zero bytes: 17 of header, the tag 0x02, "x",
  // its zero and the end tag.
  board.write("cypress.eeprom", std::string("\xC0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x02x\0\x01", 21));
  EXPECT_TRUE(layout.read(image));
  EXPECT_TRUE(names_dut_image);
  // The second image has no records, so the read must clear the flag and not merely leave it set.
  board.write("cypress.eeprom", programmed_image);
  EXPECT_TRUE(layout.read(image));
  EXPECT_FALSE(names_dut_image);
}

TEST_F(ProgramCypress, AWriteTheBoardRefusesFailsAfterItsLine) {
  settings("result.KxBoardWriteCypressEEPROM=0\n");
  EXPECT_EQ(program("work/cy.txt", "y\n"), step_outcome::failed);
  EXPECT_TRUE(out.ends_with("Failed.  This usually means the board is not connected.\n")) << out;
  // The copy stays behind even though the board refused the image.
  EXPECT_EQ(board.read("work/cypress.bin"), programmed_image);
}

}  // namespace
