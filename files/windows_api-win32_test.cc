#include <gtest/gtest.h>

#include "files/windows_api.h"

namespace {

// A mount point shows as a link to its own name: the name its folder and
// its own part make is compared with the system's final path of it.
TEST(SameWindowsPath, TakesEitherSeparatorAndEitherCase) {
  EXPECT_TRUE(same_windows_path("\\\\?\\Z:\\tmp/mnt", "\\\\?\\Z:\\tmp\\mnt"));
  EXPECT_TRUE(same_windows_path("\\\\?\\C:\\Users\\Op\\Board", "\\\\?\\c:\\users\\op\\board"));
  EXPECT_TRUE(same_windows_path("C:\\Boards\\Größe", "C:\\boards\\GRÖßE"));
  EXPECT_FALSE(same_windows_path("\\\\?\\Z:\\tmp\\mnt", "\\\\?\\Z:\\tmp\\mnt2"));
  EXPECT_FALSE(same_windows_path("\\\\?\\Z:\\tmp\\link", "\\\\?\\Z:\\tmp\\target"));
}

}  // namespace
