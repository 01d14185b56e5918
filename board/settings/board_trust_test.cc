/*
 * Checks when a board directory or its board.txt is refused. The fixture makes a directory, and
 * the tests change modes or owners and compare the whole refusal line. The user id is an argument
 * of board_refusal, so some of root's rules can be tested without being root; tests that need
 * files owned by particular users skip otherwise.
 */
#include "board/settings/board_trust.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "board/test_support.h"

namespace {

constexpr uid_t other_user = 4242;
const std::string how_to_go_on =
    "; use a directory of your own (a board shared by a group is group-writable)";

class BoardTrust : public testing::Test {
 protected:
  // Declared before board, whose initializer calls it: members are initialized in declaration
  // order.
  temp_directory temp;
  const std::string board = temp.file("board");
  const bool as_root = geteuid() == 0;

  void SetUp() override { ASSERT_EQ(mkdir(board.c_str(), 0755), 0); }
  // chmod sets the exact bits, whereas the mode given to mkdir is cut by the umask.
  void set_mode(mode_t mode) const { ASSERT_EQ(chmod(board.c_str(), mode), 0); }
};

TEST_F(BoardTrust, ADirectoryThatOthersMayWriteIsRefusedStickyOrNot) {
  const std::string refused =
      board + ": refused as the board directory: others may write it" + how_to_go_on;
  // Only the others' write bit decides: 0757 has it and is refused, while 0775 gives write to
  // owner and group alone and passes.
  const struct {
    mode_t mode;
    bool refused;
  } cases[] = {{0777, true}, {01777, true}, {0757, true}, {0775, false}, {0700, false}};
  for (const auto& c : cases) {
    set_mode(c.mode);
    EXPECT_EQ(board_refusal(board, geteuid()), c.refused ? std::optional(refused) : std::nullopt)
        << std::oct << c.mode;
  }
}

TEST_F(BoardTrust, ADirectoryThatIsNotThereYetPasses) {
  EXPECT_EQ(board_refusal(temp.file("missing"), geteuid()), std::nullopt);
  EXPECT_EQ(board_refusal(temp.file("missing"), 0), std::nullopt);
}

// Made first by someone else in /tmp, mode 755: its owner decides what root
// writes through it.
TEST_F(BoardTrust, RootRefusesADirectoryOfAnotherUser) {
  // Without root the directory already belongs to a user who is not root, which serves as the
  // other user; asking as user 0 applies root's rule.
  if (as_root) {
    ASSERT_EQ(chown(board.c_str(), other_user, other_user), 0);
  }
  struct stat status {};
  ASSERT_EQ(stat(board.c_str(), &status), 0);
  EXPECT_EQ(board_refusal(board, 0),
            board + ": refused as the board directory: it belongs to user " +
                std::to_string(status.st_uid) + ", not root" + how_to_go_on);
  // The owner, or any user who is not root, may use it.
  EXPECT_EQ(board_refusal(board, status.st_uid), std::nullopt);
}

TEST_F(BoardTrust, RootRefusesABoardTxtOfAnotherUser) {
  if (!as_root) {
    GTEST_SKIP() << "needs root, to give board.txt another owner";
  }
  temp.write("board/board.txt", "dut_eeprom_type=1\n");
  // Passes while root owns both, so the refusal below comes from the file's new owner alone.
  EXPECT_EQ(board_refusal(board, 0), std::nullopt);
  ASSERT_EQ(chown(temp.file("board/board.txt").c_str(), other_user, other_user), 0);
  EXPECT_EQ(board_refusal(board, 0),
            board +
                "/board.txt: refused as the board's settings: it belongs to user 4242, not root" +
                how_to_go_on);
}

TEST_F(BoardTrust, RootSharesABoardWithAGroup) {
  if (!as_root) {
    GTEST_SKIP() << "needs root, to own the board as root";
  }
  // Others get no access and the owner stays root; the group's write bit and its id play no part
  // in the decision.
  set_mode(02770);
  ASSERT_EQ(chown(board.c_str(), 0, other_user), 0);
  temp.write("board/board.txt", "");
  ASSERT_EQ(chown(temp.file("board/board.txt").c_str(), 0, other_user), 0);
  EXPECT_EQ(board_refusal(board, 0), std::nullopt);
}

}  // namespace
