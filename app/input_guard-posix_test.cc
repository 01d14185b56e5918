// One file reached through a symbolic link: Linux only (Windows lets only
// an administrator or developer mode make links, and Wine none).
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/input_guard.h"
#include "files/test_support.h"

namespace {

TEST(PosixSameFile, ThroughASymbolicLink) {
  const temp_directory temp;
  temp.write("dut.txt", "device=ADC1\n");
  ASSERT_EQ(symlink("dut.txt", temp.file("soft.txt").c_str()), 0);
  ASSERT_EQ(symlink("missing.txt", temp.file("dangling.txt").c_str()), 0);
  EXPECT_TRUE(same_file(temp.file("soft.txt"), temp.file("dut.txt")));
  EXPECT_FALSE(same_file(temp.file("dangling.txt"), temp.file("missing.txt")));
}

TEST(PosixSavesNameTwoFiles, RefusesOneFileThroughALink) {
  const temp_directory temp;
  temp.write("saved.txt", "vid=0x1234\n");
  ASSERT_EQ(symlink("saved.txt", temp.file("link.txt").c_str()), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(saves_name_two_files(temp.file("link.txt"), temp.file("saved.txt")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            temp.file("saved.txt") + ": -save_cy and -save_dut name one file\n");
}

}  // namespace
