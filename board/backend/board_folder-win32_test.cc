// The board directory on Windows: opened once and held, so that no one
// renames or removes it while a run works in it.
#include <gtest/gtest.h>

#include <optional>

#include "board/backend/board_folder.h"
#include "files/test_support.h"
#include "files/windows_api.h"

namespace {

TEST(WindowsBoardFolder, IsHeldOpenWhileTheRunWorksInIt) {
  const temp_directory temp;
  temp.write("board/board.txt", "");
  const std::wstring board = wide_text(temp.file("board"));
  const std::wstring moved = wide_text(temp.file("moved"));
  {
    board_folder folder(temp.file("board"), false);
    ASSERT_EQ(folder.open(), std::nullopt);
    ASSERT_TRUE(folder.exists());
    EXPECT_FALSE(MoveFileW(board.c_str(), moved.c_str()));
    file_place place;
    ASSERT_FALSE(find_place(folder.file("board.txt"), place));
    EXPECT_TRUE(place.exists());
  }
  EXPECT_TRUE(MoveFileW(board.c_str(), moved.c_str()));  // let go with the run
}

}  // namespace
