// The board directory on Windows: KXDLL_BOARD, else %LOCALAPPDATA%\kxdll\board,
// read from the process's UTF-16 environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "board/settings/board_directory.h"

namespace {

// One row: the variables, then the directory and flag they must give. The environment's
// initializers go in field order: KXDLL_BOARD, XDG_STATE_HOME, LOCALAPPDATA.
struct DirectoryCase {
  board_environment environment;
  const char* directory;
  bool make_parents;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) {
  *out << "KXDLL_BOARD=" << c.environment.kxdll_board << " LOCALAPPDATA=" << c.environment.home;
}

class WindowsBoardDirectory : public testing::TestWithParam<DirectoryCase> {};

// Hands the environment over as a value, so these rows neither read nor change the process's
// variables.
TEST_P(WindowsBoardDirectory, IsKxdllBoardElseBelowLocalAppData) {
  const board_location location = board_directory(GetParam().environment);
  EXPECT_EQ(location.directory, GetParam().directory);
  EXPECT_EQ(location.make_parents, GetParam().make_parents);
}

// The second and third rows differ only in the folder's trailing backslash and must give the same
// directory, with no doubled separator.
INSTANTIATE_TEST_SUITE_P(
    Environments, WindowsBoardDirectory,
    testing::Values(DirectoryCase{{"D:\\b", "", "C:\\Users\\op\\AppData\\Local"}, "D:\\b", false},
                    DirectoryCase{{"", "", "C:\\Users\\op\\AppData\\Local"},
                                  "C:\\Users\\op\\AppData\\Local\\kxdll\\board",
                                  true},
                    DirectoryCase{{"", "", "C:\\Users\\op\\AppData\\Local\\"},
                                  "C:\\Users\\op\\AppData\\Local\\kxdll\\board",
                                  true},
                    // XDG_STATE_HOME is a convention of POSIX desktops, not Windows'.
                    DirectoryCase{{"", "C:\\state", ""}, "", false},
                    DirectoryCase{{"", "", ""}, "", false}));

// Sets a variable for one test, through the wide environment the library reads.
class scoped_wide_variable {
 public:
  scoped_wide_variable(const wchar_t* name, const wchar_t* value) : name_(name) {
    const wchar_t* old = _wgetenv(name);
    // Copied now, because the pointer from _wgetenv refers to the environment that set is about to
    // change. old_ stays empty when the variable was unset.
    if (old != nullptr) old_ = old;
    set(value);
  }
  // _wputenv_s removes a variable given an empty value, so one that was unset before becomes unset
  // again.
  ~scoped_wide_variable() { set(old_ ? old_->c_str() : L""); }
  scoped_wide_variable(const scoped_wide_variable&) = delete;
  scoped_wide_variable& operator=(const scoped_wide_variable&) = delete;

 private:
  void set(const wchar_t* value) { _wputenv_s(name_.c_str(), value); }
  std::wstring name_;
  std::optional<std::wstring> old_;
};

TEST(WindowsBoardEnvironment, ReadsTheVariablesAsUtf8) {
  const scoped_wide_variable board(L"KXDLL_BOARD", L"C:\\b\u00f6rd");
  const scoped_wide_variable local(L"LOCALAPPDATA", L"C:\\Users\\J\u00fcrgen\\AppData\\Local");
  const board_environment environment = current_board_environment();
  // U+00F6 becomes the two UTF-8 bytes C3 B6, and U+00FC below becomes C3 BC.
  EXPECT_EQ(environment.kxdll_board, "C:\\b\xc3\xb6rd");
  EXPECT_EQ(environment.home, "C:\\Users\\J\xc3\xbcrgen\\AppData\\Local");
  // The Windows reader does not fill this field, whatever XDG_STATE_HOME holds.
  EXPECT_EQ(environment.xdg_state_home, "");
}

TEST(WindowsBoardEnvironment, AnEmptyKxdllBoardLeavesTheDefault) {
  // Setting the empty value removes the variable, so the lookup gets a null pointer, which the
  // reader turns into an empty text.
  const scoped_wide_variable board(L"KXDLL_BOARD", L"");
  const scoped_wide_variable local(L"LOCALAPPDATA", L"C:\\Local");
  EXPECT_EQ(board_directory(current_board_environment()).directory, "C:\\Local\\kxdll\\board");
}

}  // namespace
