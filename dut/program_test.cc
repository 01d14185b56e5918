/*
 * Runs the DUT step against a board set up in a temporary directory, with standard input replaced
 * by a prepared answer and both output streams captured. The call log and the position in the
 * answers show whether the board was written or the operator asked.
 */
#include "dut/program.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "board/test_support.h"

namespace {

// A tagged DUT on a board of its own; the operator would answer yes.
class ProgramDutImageFile : public temp_board_test {
 protected:
  void SetUp() override {
    settings("log=calls.log\n");
    board.write("dut.txt", "device=ADC1\n");
    std::cin.rdbuf(answers.rdbuf());
  }
  void TearDown() override {
    KxBoardShutdown();
    std::cin.rdbuf(standard_input);
  }

  // Kind 0 selects the tagged layout, so the FRU record is passed along but not used.
  step_outcome program(const std::optional<std::string>& image_file) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const step_outcome result = program_dut({board.file("dut.txt"), image_file, 0, image, fru});
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  std::array<uint8_t, KX_EEPROM_SIZE> image{};
  ipmi_fru fru{};
  std::istringstream answers{"y\n"};
  std::string out;
  std::string err;

 private:
  // Initialised when the fixture is constructed, before SetUp redirects the stream, so it holds
  // the original buffer for TearDown.
  std::streambuf* const standard_input = std::cin.rdbuf();
};

TEST_F(ProgramDutImageFile, TakesTheImageInsteadOfTheBoardWithoutAsking) {
  EXPECT_EQ(program(board.file("image.bin")), step_outcome::done);
  // The length is given because the image contains zero bytes, at which a plain literal would end.
  EXPECT_EQ(board.read("image.bin"), std::string("\0ADC1\0\x05", 7));
  EXPECT_TRUE(out.ends_with("Wrote EEPROM image to " + board.file("image.bin") + "\n")) << out;
  EXPECT_EQ(out.find("Are you sure?"), std::string::npos);
  // Position 0 means that the prepared answer was not read.
  EXPECT_EQ(answers.tellg(), 0);
  EXPECT_EQ(board.read("calls.log"), "");
}

TEST_F(ProgramDutImageFile, ThatCannotBeOpenedFailsTheStep) {
  // The path is the directory itself, which cannot be opened as a file for writing.
  EXPECT_EQ(program(board.path()), step_outcome::stopped);
  EXPECT_EQ(err, "Error opening:" + board.path() + "\n");
  EXPECT_EQ(board.read("calls.log"), "");
}

TEST_F(ProgramDutImageFile, WithoutItAWriteTheBoardRefusesFails) {
  settings("result.KxBoardWriteDutEEPROM=0\n");
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(board.path());  // where dut.bin goes
  EXPECT_EQ(program(std::nullopt), step_outcome::failed);
  // Restored before the output is checked, so later tests start where this one did.
  std::filesystem::current_path(start);
  EXPECT_TRUE(out.ends_with("Are you sure? (y/n):Failed.  This usually means:\n"
                            "\tcapture board not connected\n"
                            "\tcapture board does not have power\n"
                            "\tdut board not connected\n"))
      << out;
}

TEST(DutOutputFile, IsTheImageFileOrElseTheCopy) {
  EXPECT_EQ(dut_output_file(std::nullopt), "dut.bin");
  EXPECT_EQ(dut_output_file("x.bin"), "x.bin");
}

}  // namespace
