// The board directory's trust where POSIX keeps it, in owners and modes:
// Linux only (Windows checks nothing, board_folder-win32.cc).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "board/backend/board_folder.h"
#include "files/posix_test_support.h"
#include "tests/board_said.h"

namespace {

namespace fs = std::filesystem;

const std::string how_to_go_on(trust_advice);

class BoardFolder : public testing::Test {
 protected:
  temp_directory temp;
  const std::string path = temp.file("board");

  void SetUp() override {
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);  // for the other users too
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  }
  std::optional<std::string> opened(const std::string& at) const {
    board_folder folder(at, false);
    return folder.open();
  }
};

TEST_F(BoardFolder, ADirectoryThatOthersMayWriteIsRefusedStickyOrNot) {
  const std::string refused =
      path + ": refused as the board directory: others may write it" + how_to_go_on;
  const struct {
    mode_t mode;
    bool refused;
  } cases[] = {{0777, true}, {01777, true}, {0757, true}, {0775, false}, {0700, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(opened(path), c.refused ? std::optional(refused) : std::nullopt)
        << std::oct << c.mode;
  }
}

TEST_F(BoardFolder, OneThatIsNotThereYetPassesAndHoldsNothing) {
  board_folder folder(temp.file("missing"), false);
  EXPECT_EQ(folder.open(), std::nullopt);
  EXPECT_FALSE(folder.exists());
  file_place place;
  EXPECT_TRUE(find_place(folder.file("board.txt"), place)->missing());
  EXPECT_EQ(folder.shown("board.txt"), temp.file("missing/board.txt"));
  EXPECT_EQ(folder.shown("/dev/i2c-1"), "/dev/i2c-1");
  temp.write("file", "x");
  EXPECT_EQ(opened(temp.file("file")), temp.file("file") + ": cannot open: Not a directory");
}

// Made first by someone else, mode 755: its owner decides what the user
// writes through it, whoever the user is; one of root's may be used.
TEST_F(BoardFolder, ADirectoryOfAnotherUserWhoIsNotRootIsRefused) {
  SKIP_UNLESS_ROOT();
  ASSERT_EQ(chown(path.c_str(), other_user, other_user), 0);
  const std::string refused =
      path + ": refused as the board directory: it belongs to user 4242, not to you or root" +
      how_to_go_on;
  const auto open_as = [&](uid_t user) {
    return run_as(user, [&] { return opened(path).value_or("used"); });
  };
  EXPECT_EQ(opened(path), refused);
  EXPECT_EQ(open_as(other_user), "used");
  EXPECT_EQ(open_as(other_user + 1),
            path +
                ": refused as the board directory: it belongs to user 4242, not to you or "
                "root" +
                how_to_go_on);
  ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
  EXPECT_EQ(open_as(other_user), "used");
}

TEST_F(BoardFolder, RootSharesABoardWithAGroup) {
  SKIP_UNLESS_ROOT();
  ASSERT_EQ(chmod(path.c_str(), 02770), 0);
  ASSERT_EQ(chown(path.c_str(), 0, other_user), 0);
  EXPECT_EQ(opened(path), std::nullopt);
}

// Another user's link in a shared folder is not followed to the board.
TEST_F(BoardFolder, ItsPathsLinksAreFollowedByTheKernelsRule) {
  SKIP_UNLESS_ROOT();
  make_shared_folder(temp.file("pub"));
  plant_link(path, temp.file("pub/board"), other_user);
  EXPECT_EQ(opened(temp.file("pub/board")),
            temp.file("pub/board") + ": cannot open: Permission denied");
  ASSERT_EQ(symlink(path.c_str(), temp.file("pub/mine").c_str()), 0);
  EXPECT_EQ(opened(temp.file("pub/mine")), std::nullopt);
}

TEST_F(BoardFolder, TheFirstWriteMakesItNeverWritableByOthers) {
  board_folder folder(temp.file("new"), false);
  ASSERT_EQ(folder.open(), std::nullopt);
  const mode_t old_umask = umask(0);
  const board_outcome made = folder.make();
  umask(old_umask);
  EXPECT_EQ(said(made), "done");
  EXPECT_TRUE(folder.exists());
  struct stat status {};
  ASSERT_EQ(stat(temp.file("new").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0775u);
}

// Someone made it between the run's start and its first write: it is
// checked as any board directory is.
TEST_F(BoardFolder, OneMadeMeanwhileIsCheckedOnceItIsThere) {
  board_folder folder(temp.file("new"), false);
  ASSERT_EQ(folder.open(), std::nullopt);
  ASSERT_EQ(mkdir(temp.file("new").c_str(), 0777), 0);
  ASSERT_EQ(chmod(temp.file("new").c_str(), 0777), 0);
  EXPECT_EQ(
      said(folder.make()),
      temp.file("new") + ": refused as the board directory: others may write it" + how_to_go_on);
  EXPECT_FALSE(folder.exists());
}

}  // namespace
