// Where Windows paths start: the root an absolute one is found from.
#include <gtest/gtest.h>

#include "files/path_syntax.h"

namespace {

TEST(WindowsRootLength, CoversDrivesSharesAndTheLongForm) {
  const struct {
    const char* path;
    size_t root;
  } cases[] = {
      {"C:\\Users\\op", 3},
      {"C:/Users", 3},
      {"\\Users", 1},
      {"/Users", 1},
      {"\\\\server\\share\\board", 15},
      {"\\\\?\\C:\\board", 7},
      {"\\\\?\\UNC\\server\\share\\board", 21},
      {"board\\dut.eeprom", 0},
      {"C:board", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root_length(c.path), c.root) << c.path;
  }
}

}  // namespace
