#include "app/input_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "files/test_support.h"

namespace {

TEST(SameFile, ByNameHardLinkOrSymbolicLinkButNotByContents) {
  const temp_directory temp;
  temp.write("dut.txt", "device=ADC1\n");
  temp.write("twin.txt", "device=ADC1\n");
  ASSERT_EQ(link(temp.file("dut.txt").c_str(), temp.file("hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("dut.txt", temp.file("soft.txt").c_str()), 0);
  ASSERT_EQ(symlink("missing.txt", temp.file("dangling.txt").c_str()), 0);
  const std::string dut = temp.file("dut.txt");
  EXPECT_TRUE(same_file(dut, dut));
  EXPECT_TRUE(same_file(dut, temp.path() + "/./dut.txt"));
  EXPECT_TRUE(same_file(temp.file("hard.txt"), dut));
  EXPECT_TRUE(same_file(temp.file("soft.txt"), dut));
  EXPECT_FALSE(same_file(temp.file("twin.txt"), dut));
  // Nothing there yet is no file the run reads.
  EXPECT_FALSE(same_file(temp.file("missing.txt"), temp.file("missing.txt")));
  EXPECT_FALSE(same_file(temp.file("dangling.txt"), temp.file("missing.txt")));
}

TEST(OutputsSpareInputs, NamesTheFirstOutputThatIsAnInput) {
  const temp_directory temp;
  temp.write("cy.txt", "vid=1\n");
  temp.write("dut.txt", "device=ADC1\n");
  const std::vector<std::string> inputs = {temp.file("cy.txt"), temp.file("dut.txt")};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(outputs_spare_inputs(inputs, {temp.file("cypress.bin"), temp.file("dut.bin")}));
  EXPECT_FALSE(outputs_spare_inputs(
      inputs, {temp.file("cypress.bin"), temp.file("dut.txt"), temp.file("cy.txt")}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("dut.txt") + ": would replace the field file " + temp.file("dut.txt") + "\n");
}

TEST(SavesNameTwoFiles, RefusesOneFileByNameBeforeItExistsAndThroughALink) {
  const temp_directory temp;
  temp.write("saved.txt", "vid=0x1234\n");
  ASSERT_EQ(symlink("saved.txt", temp.file("link.txt").c_str()), 0);
  const std::string missing = temp.file("new.txt");
  struct Pair {
    std::string cypress, dut;
  };
  for (const Pair& pair : {Pair{missing, missing}, Pair{missing, temp.path() + "/./new.txt"},
                           Pair{temp.file("link.txt"), temp.file("saved.txt")}}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saves_name_two_files(pair.cypress, pair.dut)) << pair.cypress << " " << pair.dut;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              pair.dut + ": -save_cy and -save_dut name one file\n");
  }
  testing::internal::CaptureStderr();
  EXPECT_TRUE(saves_name_two_files(missing, temp.file("saved.txt")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
