// Finding names part by part, on every system.
#include "files/followed_links.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/files.h"
#include "files/test_support.h"

namespace {

// Only the last part may be missing; a file in a folder's place is no
// folder, and ".." goes to the folder's parent, as the kernel's does.
TEST(FindPlace, FolderPartsMustBeFolders) {
  const temp_directory temp;
  temp.write("file", "x");
  temp.write("images/fru.bin", "x");
  file_place place;
  EXPECT_EQ(find_place(temp.file("missing/x"), place)->error, ENOENT);
  EXPECT_EQ(find_place(temp.file("file/x"), place)->error, ENOTDIR);
  ASSERT_FALSE(find_place(temp.file("images/../file"), place));
  EXPECT_TRUE(place.exists());
  EXPECT_EQ(place.name, "file");
}

// Names below an open folder are found from it, and shown from how the
// lines name it.
TEST(FindPlace, FindsRelativeNamesFromAnOpenFolder) {
  const temp_directory temp;
  temp.write("board/sub/x", "x");
  const owned_handle folder = open_folder(temp.file("board"));
  ASSERT_TRUE(folder.is_open());
  file_place place;
  ASSERT_FALSE(find_place({"sub/../sub/x", folder, "BOARD", link_rule::kernel}, place));
  EXPECT_TRUE(place.exists());
  EXPECT_EQ(place.path, join_path("BOARD", "sub/../sub/x"));
  ASSERT_FALSE(find_place({".", folder, "BOARD", link_rule::kernel}, place));
  EXPECT_EQ(place.name, ".");
  EXPECT_EQ(place.status->type, file_type::directory);
  ASSERT_FALSE(find_place({"new", folder, "BOARD", link_rule::kernel}, place));
  EXPECT_FALSE(place.exists());
  EXPECT_EQ(place.path, join_path("BOARD", "new"));
  // A folder that is not there yet has nothing in it, and a file is no folder.
  const owned_handle missing = open_folder(temp.file("not-there"));
  EXPECT_TRUE(missing.failure().missing());
  EXPECT_TRUE(find_place({"x", missing, "NEW", link_rule::kernel}, place)->missing());
  EXPECT_EQ(open_folder(temp.file("board/sub/x")).failure().error, ENOTDIR);
}

}  // namespace
