// Paths as POSIX systems write them, '/' the one separator: Linux only
// (Windows writes '\', files-win32_test.cc).
#include <gtest/gtest.h>

#include "files/files.h"

namespace {

TEST(PosixJoinPath, TakesRelativePathsFromTheDirectory) {
  EXPECT_EQ(join_path("/board", "dut.eeprom"), "/board/dut.eeprom");
  EXPECT_EQ(join_path("/board/", "i2c/50.bin"), "/board/i2c/50.bin");
  EXPECT_EQ(join_path("board", "../x"), "board/../x");
  // A backslash is a character of a POSIX name.
  EXPECT_EQ(join_path("board", "a\\b"), "board/a\\b");
}

}  // namespace
