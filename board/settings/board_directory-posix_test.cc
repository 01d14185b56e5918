// The board directory where POSIX desktops keep state: KXDLL_BOARD, else
// XDG_STATE_HOME, else HOME or the password database. Linux only (Windows'
// is below %LOCALAPPDATA%, board_directory-win32_test.cc).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "board/settings/board_directory.h"
#include "board/test_support.h"

namespace {

// One row of the table: the variables given, and both fields of the location expected from them.
struct DirectoryCase {
  board_environment environment;
  const char* directory;
  bool make_parents;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so a
// failing case names its variables rather than raw bytes.
void PrintTo(const DirectoryCase& c, std::ostream* out) {
  *out << "KXDLL_BOARD=" << c.environment.kxdll_board
       << " XDG_STATE_HOME=" << c.environment.xdg_state_home << " HOME=" << c.environment.home;
}

class BoardDirectory : public testing::TestWithParam<DirectoryCase> {};

TEST_P(BoardDirectory, FollowsTheVariablesInOrder) {
  const board_location location = board_directory(GetParam().environment);
  // One side is a std::string, so the texts are compared and not the pointers.
  EXPECT_EQ(location.directory, GetParam().directory);
  EXPECT_EQ(location.make_parents, GetParam().make_parents);
}

// The environment's fields come in the order KXDLL_BOARD, XDG_STATE_HOME, HOME. A relative
// KXDLL_BOARD is taken as it stands, while a relative XDG_STATE_HOME falls through to HOME.
// "/state/" must not yield a double slash, and with all three empty there is no directory and
// nothing to make.
INSTANTIATE_TEST_SUITE_P(
    Environments, BoardDirectory,
    testing::Values(DirectoryCase{{"/b", "/state", "/home/op"}, "/b", false},
                    DirectoryCase{{"rel/board", "", ""}, "rel/board", false},
                    DirectoryCase{{"", "/state", "/home/op"}, "/state/kxdll/board", true},
                    DirectoryCase{{"", "/state/", "/home/op"}, "/state/kxdll/board", true},
                    // A relative XDG_STATE_HOME is not to be used.
                    DirectoryCase{
                        {"", "state", "/home/op"}, "/home/op/.local/state/kxdll/board", true},
                    DirectoryCase{{"", "", "/home/op"}, "/home/op/.local/state/kxdll/board", true},
                    DirectoryCase{{"", "", ""}, "", false}));

TEST(CurrentBoardEnvironment, ReadsTheThreeVariables) {
  const scoped_environment_variable board("KXDLL_BOARD", "/b");
  const scoped_environment_variable state("XDG_STATE_HOME", "/state");
  const scoped_environment_variable home("HOME", "/home/op");
  const board_environment environment = current_board_environment();
  EXPECT_EQ(environment.kxdll_board, "/b");
  EXPECT_EQ(environment.xdg_state_home, "/state");
  EXPECT_EQ(environment.home, "/home/op");
}

TEST(CurrentBoardEnvironment, UnsetAndEmptyAreAlike) {
  // One variable is empty and the other is given as nullptr; both must be passed over for HOME to
  // decide.
  const scoped_environment_variable board("KXDLL_BOARD", "");
  const scoped_environment_variable state("XDG_STATE_HOME", nullptr);
  const scoped_environment_variable home("HOME", "/home/op");
  EXPECT_EQ(board_directory(current_board_environment()).directory,
            "/home/op/.local/state/kxdll/board");
}

TEST(CurrentBoardEnvironment, WithoutHomeTakesThePasswordDatabase) {
  const passwd* user = getpwuid(getuid());
  // Without an entry there is no home directory to expect, so the test is skipped rather than
  // failed.
  if (user == nullptr) {
    GTEST_SKIP() << "this user has no entry in the password database";
  }
  // Copied at once, because pw_dir points into storage that later password database calls may
  // overwrite.
  const std::string expected = user->pw_dir;
  const scoped_environment_variable board("KXDLL_BOARD", nullptr);
  const scoped_environment_variable state("XDG_STATE_HOME", nullptr);
  const scoped_environment_variable home("HOME", nullptr);
  EXPECT_EQ(current_board_environment().home, expected);
}

}  // namespace
