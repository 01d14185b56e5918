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
  EXPECT_FALSE(replace_file(place_of(temp.file("copy.bin")), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);

  temp.write("copy.bin", std::string(5000, 'x'));  // longer: nothing of it may stay
  EXPECT_FALSE(replace_file(place_of(temp.file("copy.bin")), new_bytes));
  EXPECT_EQ(temp.read_bytes("copy.bin"), new_bytes);
  EXPECT_EQ(temp.entries(), std::vector<std::string>{"copy.bin"});
}

TEST(TemporaryName, IsRandomAndFitsInOneName) {
  const std::string first = temporary_name("dut.bin");
  ASSERT_EQ(first.size(), std::string(".dut.bin.0123456789abcdef.tmp").size());
  EXPECT_TRUE(first.starts_with(".dut.bin."));
  EXPECT_TRUE(first.ends_with(".tmp"));
  EXPECT_NE(temporary_name("dut.bin"), first);
  EXPECT_TRUE(is_temporary_of(first, "dut.bin"));
  EXPECT_FALSE(is_temporary_of(first, "cypress.bin"));
}

// Two long names that share their first bytes keep their temporaries apart,
// so that the writer of one never takes the other's for a killed run's.
TEST(TemporaryName, OfLongNamesFitsAndKeepsThemApart) {
  const std::string first = std::string(254, 'n') + "1";
  const std::string second = std::string(254, 'n') + "2";
  const std::string cut = temporary_name(first);
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_TRUE(cut.starts_with("." + first.substr(0, 216) + "."));
  EXPECT_TRUE(is_temporary_of(cut, first));
  EXPECT_FALSE(is_temporary_of(cut, second));
}

}  // namespace
