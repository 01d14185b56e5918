/*
 * Checks what holds on every system: a replacement leaves exactly the new bytes and no temporary,
 * and temporary names are random and fit the length limit.
 */
#include "files/replacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "files/test_support.h"

namespace {

// More than 256 bytes, so the values wrap: the last is 299 - 256 = 43.
const std::vector<uint8_t> new_bytes = counting_bytes(300);

TEST(ReplaceFile, WritesANewFileOrReplacesTheOldOneWhole) {
  const temp_directory temp;
  // An empty optional means success.
  EXPECT_FALSE(replace_file(temp.file("copy.bin"), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);

  temp.write("copy.bin", std::string(5000, 'x'));  // longer: nothing of it may stay
  EXPECT_FALSE(replace_file(temp.file("copy.bin"), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

TEST(TemporaryName, IsRandomAndFitsInOneName) {
  const std::string first = temporary_name("/work/dut.bin");
  // Only the length is compared here, since the 16 digits differ from run to run.
  ASSERT_EQ(first.size(), std::string("/work/.dut.bin.0123456789abcdef.tmp").size());
  EXPECT_TRUE(first.starts_with("/work/.dut.bin."));
  EXPECT_TRUE(first.ends_with(".tmp"));
  EXPECT_NE(temporary_name("/work/dut.bin"), first);
  const std::string long_name(255, 'n');
  const std::string cut = base_name(temporary_name("/work/" + long_name));
  EXPECT_EQ(cut.size(), 255u);
  // 233 bytes are what 255 leaves after the 22 for dots, digits and suffix.
  EXPECT_TRUE(cut.starts_with("." + long_name.substr(0, 233) + "."));
}

}  // namespace
