// Windows paths: where an absolute one starts, and what a name may hold.
#include <gtest/gtest.h>

#include <string>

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

// A file name's component holds neither separator, no drive or stream
// colon, none of the characters Windows refuses in a name and no control
// byte; any other byte, UTF-8's included, may stand.
TEST(FitsFileName, RefusesWhatWindowsRefusesInAName) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool refused = byte < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos;
    EXPECT_EQ(fits_file_name(c), !refused) << byte;
  }
}

}  // namespace
