#include "tests/e2e/windows_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(WithWindowsJoins, WritesThePathsBelowTheBoardWithBackslashes) {
  const struct {
    const char* text;
    const char* board;
    const char* written;
  } cases[] = {
      {"../board/board.txt:1: unknown setting \"x\"\n", "../board",
       "../board\\board.txt:1: unknown setting \"x\"\n"},
      {"../board/i2c/50.bin: cannot read: Is a directory\n", "../board",
       "../board\\i2c\\50.bin: cannot read: Is a directory\n"},
      // What follows the path keeps its slashes: a quoted name, a hint.
      {"../board/eeprom: refused \"../x\": a \"/\" in it\n", "../board",
       "../board\\eeprom: refused \"../x\": a \"/\" in it\n"},
      {"../board/.cy.lock is held by another/process\n", "../board",
       "../board\\.cy.lock is held by another/process\n"},
      // The board's own name as given, alone or twice on a line.
      {"../nu/bord: cannot create directory\n", "../nu/bord",
       "../nu/bord: cannot create directory\n"},
      {"a/b/x a/b/y\n", "a/b", "a/b\\x a/b\\y\n"},
      // Another folder's paths are not the board's.
      {"../boards/x ../../board/x\n", "../board", "../boards/x ../../board/x\n"},
      {"../board/x\n", "", "../board/x\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(with_windows_joins(c.text, c.board), c.written) << c.text;
  }
}

}  // namespace
