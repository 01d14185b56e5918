// A cloud file's placeholder is the file, not a link to it: Wine makes no
// placeholders, so the rule is shown on the tags.
#include <gtest/gtest.h>

#include "files/reparse_point.h"

namespace {

TEST(WindowsReparsePoint, IsALinkButForACloudFilesPlaceholder) {
  const struct {
    const char* name;
    DWORD tag;
    bool link;
  } cases[] = {
      {"symbolic link", IO_REPARSE_TAG_SYMLINK, true},
      {"junction", IO_REPARSE_TAG_MOUNT_POINT, true},
      {"app execution alias", 0x8000001B, true},
      {"cloud file", IO_REPARSE_TAG_CLOUD, false},
      {"cloud file 1", 0x9000101A, false},
      {"cloud file F", 0x9000F01A, false},
      {"another tag ending as the cloud's", 0x8000001A, true},
  };
  for (const auto& c : cases) EXPECT_EQ(reparse_tag_is_link(c.tag), c.link) << c.name;
}

}  // namespace
