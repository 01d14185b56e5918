#include <gtest/gtest.h>

#include <string>

#include "files/path_syntax.h"

namespace {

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
