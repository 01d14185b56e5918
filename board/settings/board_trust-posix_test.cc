// board.txt trusted as the board directory is, by its owner and mode:
// Linux only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "board/settings/board_trust.h"
#include "board/settings/settings_test.h"
#include "files/posix_test_support.h"

namespace {

const std::string how_to_go_on(trust_advice);

class BoardTrust : public testing::Test {
 protected:
  temp_directory temp;
  const std::string settings_path = temp.file("board.txt");

  void SetUp() override {
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);  // for the other users too
    temp.write("board.txt", "dut_eeprom_type=1\n");
  }
  std::string problem() const {
    const settings_result result = settings_in(temp.path());
    return result.settings ? "used" : result.problem;
  }
};

// Root's board (755) with a board.txt that others may write, as umask 000
// or a chmod makes it: anyone could send the writes elsewhere.
TEST_F(BoardTrust, ABoardTxtThatOthersMayWriteIsRefused) {
  for (const mode_t mode : {0666u, 0646u, 0664u, 0644u}) {
    ASSERT_EQ(chmod(settings_path.c_str(), mode), 0);
    EXPECT_EQ(problem(), (mode & S_IWOTH) != 0
                             ? settings_path +
                                   ": refused as the board's settings: others may write it" +
                                   how_to_go_on
                             : "used")
        << std::oct << mode;
  }
}

TEST_F(BoardTrust, ABoardTxtOfAnotherUserWhoIsNotRootIsRefusedToEveryone) {
  SKIP_UNLESS_ROOT();
  ASSERT_EQ(chown(settings_path.c_str(), other_user, other_user), 0);
  const std::string refused =
      settings_path +
      ": refused as the board's settings: it belongs to user 4242, not to you or root" +
      how_to_go_on;
  EXPECT_EQ(problem(), refused);
  ASSERT_EQ(chown(temp.path().c_str(), other_user + 1, other_user + 1), 0);
  EXPECT_EQ(run_as(other_user + 1, [&] { return problem(); }), refused);
  ASSERT_EQ(chown(settings_path.c_str(), 0, 0), 0);  // root's in the user's board: used
  EXPECT_EQ(run_as(other_user + 1, [&] { return problem(); }), "used");
}

}  // namespace
