/*
 * Checks the DUT layouts against a simulated board: the lines printed when an access is refused,
 * the choice of layout by kind, and the output file's name. The fixture wires one FRU context and
 * one image that both layouts work on, and settings made inside a test decide how the board
 * answers.
 */
#include "dut/dut_eeprom_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/test_support.h"
#include "dut/dut_layouts.h"

namespace {

const std::string causes =
    "\tcapture board not connected\n"
    "\tcapture board does not have power\n"
    "\tdut board not connected\n";

const std::string all_in_one_hint =
    "\t****\n"
    "\tAlso, the Cypress EEPROM has the DUT EEPROM File\n"
    "\tfield filled in.  This means that the DUT EEPROM image\n"
    "\tfile could not be found under the eeprom subdirectory\n";

// The DUT EEPROM of a board of its own, in both layouts.
class DutEeprom : public temp_board_test {
 protected:
  // The context points into this fixture's own members, so each test starts with a fresh record
  // and image.
  void SetUp() override { ipmi_wire_context(fru_context, tables, fru, image.data(), 1024); }
  void TearDown() override { KxBoardShutdown(); }

  // Returns what the operation printed and leaves its bool in result, so a check of result must
  // come after this call.
  template <class Operation>
  std::string output_of(Operation operation) {
    testing::internal::CaptureStdout();
    result = operation();
    return testing::internal::GetCapturedStdout();
  }

  std::array<uint8_t, KX_EEPROM_SIZE> image{};
  ipmi_tables tables{};
  ipmi_fru fru{};
  ipmi_parse_context fru_context{};
  bool cypress_names_dut_image = false;
  // Keeps references to the context and the flag, and so is declared after both.
  dut_layouts layouts{fru_context, cypress_names_dut_image};
  bool result = false;
};

TEST_F(DutEeprom, AReadTheBoardRefusesTellsTheCausesAndTheAllInOneHint) {
  settings("dut_board=absent\n");
  dut_eeprom_layout& layout = layouts.of_kind(0);
  EXPECT_EQ(output_of([&] { return layout.read(image); }),
            "Could not read DUT EEPROM.  This usually means:\n" + causes);
  EXPECT_FALSE(result);
  // The layout is not built again: it holds a reference to the flag, so the next read sees the
  // change.
  cypress_names_dut_image = true;
  EXPECT_EQ(output_of([&] { return layout.read(image); }),
            "Could not read DUT EEPROM.  This usually means:\n" + causes + all_in_one_hint);
}

TEST_F(DutEeprom, AWriteTheBoardRefusesTellsTheCauses) {
  // 0 is not the 1 that write takes for success.
  settings("result.KxBoardWriteDutEEPROM=0\n");
  const std::array<uint8_t, 3> bytes{0x00, 0x00, 0x05};
  EXPECT_EQ(output_of([&] { return layouts.of_kind(1).write(bytes); }),
            "Failed.  This usually means:\n" + causes);
  EXPECT_FALSE(result);
  EXPECT_EQ(output_of([&] { return layouts.of_kind(0).read(image); }), "");
  EXPECT_TRUE(result);  // the EEPROM is as it was: erased
  // The image started as zeros and the refused bytes begin with 0x00, so 0xFF can only come from
  // the read.
  EXPECT_EQ(image[0], 0xFF);
}

// The kind the board reports chooses the layout: 0 the tagged one, any other
// the FRU information of an FMC card.
TEST_F(DutEeprom, TheKindChoosesTheLayout) {
  board.write("dut.txt", "device=ADC1\n");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The four characters of ADC1 leave three of the seven bytes to the layout itself.
  EXPECT_EQ(layouts.of_kind(0).build(board.file("dut.txt"), image), 7u);
  EXPECT_EQ(layouts.of_kind(-1).build(board.file("dut.txt"), image), std::nullopt);
  testing::internal::GetCapturedStdout();
  // Only the FMC build complains, since device is a key of the tagged layout alone.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Line 1: Unknown field:device\n");
  // Compares addresses: both kinds must give the same object.
  EXPECT_EQ(&layouts.of_kind(1), &layouts.of_kind(7));
}

TEST(DutOutputFile, IsTheImageFileOrElseTheCopy) {
  EXPECT_EQ(dut_output_file(std::nullopt), "dut.bin");
  EXPECT_EQ(dut_output_file("x.bin"), "x.bin");
}

}  // namespace
