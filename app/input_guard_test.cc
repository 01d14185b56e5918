#include "app/input_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/test_support.h"

namespace {

TEST(SameFile, ByNameOrHardLinkButNotByContents) {
  const temp_directory temp;
  temp.write("dut.txt", "device=ADC1\n");
  temp.write("twin.txt", "device=ADC1\n");
  std::filesystem::create_hard_link(utf8_path(temp.file("dut.txt")),
                                    utf8_path(temp.file("hard.txt")));
  const std::string dut = temp.file("dut.txt");
  EXPECT_TRUE(same_file(dut, dut));
  EXPECT_TRUE(same_file(dut, temp.path() + "/./dut.txt"));
  EXPECT_TRUE(same_file(temp.file("hard.txt"), dut));
  EXPECT_FALSE(same_file(temp.file("twin.txt"), dut));
  // Nothing there yet is no file the run reads.
  EXPECT_FALSE(same_file(temp.file("missing.txt"), temp.file("missing.txt")));
}

TEST(OutputsSpareInputs, NamesTheFirstOutputThatIsAnInput) {
  const temp_directory temp;
  temp.write("cy.txt", "vid=1\n");
  temp.write("dut.txt", "device=ADC1\n");
  const std::vector<std::string> inputs = {temp.file("cy.txt"), temp.file("dut.txt")};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(outputs_spare_inputs(inputs, {temp.file("cypress.bin"), temp.file("dut.bin")}));
  // Two outputs clash here, but the expected text names only dut.txt: it comes first among the
  // outputs although cy.txt comes first among the inputs, so the order of the outputs decides.
  EXPECT_FALSE(outputs_spare_inputs(
      inputs, {temp.file("cypress.bin"), temp.file("dut.txt"), temp.file("cy.txt")}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("dut.txt") + ": would replace the field file " + temp.file("dut.txt") + "\n");
}

TEST(SavesNameTwoFiles, RefusesOneFileByNameBeforeItExists) {
  const temp_directory temp;
  temp.write("saved.txt", "vid=0x1234\n");
  const std::string missing = temp.file("new.txt");
  for (const std::string& dut : {missing, temp.path() + "/./new.txt"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saves_name_two_files(missing, dut)) << dut;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              dut + ": -save_cy and -save_dut name one file\n");
  }
  testing::internal::CaptureStderr();
  EXPECT_TRUE(saves_name_two_files(missing, temp.file("saved.txt")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
