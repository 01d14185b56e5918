// board.txt as Windows editors and command prompts save it: with a UTF-8
// byte-order mark, as UTF-16, with a blank before the line end.
#include <gtest/gtest.h>

#include <string>

#include "board/settings/settings.h"

namespace {

using namespace std::string_literals;

TEST(BoardSettingsAsSaved, AUtf8MarkAtTheStartIsPassedOver) {
  const settings_result result = parse_board_settings(
      "\xEF\xBB\xBF"
      "dut_eeprom_type=1\r\n",
      "b.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_EQ(result.settings->dut_eeprom_type, 1);
  // Only the file's first bytes: later, the mark is part of a setting's name.
  EXPECT_EQ(parse_board_settings("log=a\n\xEF\xBB\xBF"
                                 "log=b\n",
                                 "b.txt")
                .problem,
            "b.txt:2: unknown setting \"\xEF\xBB\xBFlog\"");
}

TEST(BoardSettingsAsSaved, Utf16IsRefusedAtItsFirstLine) {
  for (const std::string& text : {"\xFF\xFEl\0o\0g\0=\0a\0"s, "\xFE\xFF\0l\0o\0g\0=\0a"s}) {
    const settings_result result = parse_board_settings(text, "C:\\fmc\\board.txt");
    EXPECT_FALSE(result.settings);
    EXPECT_EQ(result.problem, "C:\\fmc\\board.txt:1: a UTF-16 text; save it as UTF-8");
  }
}

// "echo dut_eeprom_type=1 > board.txt" writes "dut_eeprom_type=1 ".
TEST(BoardSettingsAsSaved, BlanksAndTabsEndingAValueAreDropped) {
  const settings_result result =
      parse_board_settings("dut_eeprom_type=1 \r\nlog=calls.log \t\ndut_board=absent\t\n", "b.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_EQ(result.settings->dut_eeprom_type, 1);
  EXPECT_EQ(result.settings->log, "calls.log");
  EXPECT_EQ(result.settings->dut_board, dut_board_kind::absent);
  // A name keeps its blanks (a value's start: settings_test.cc).
  EXPECT_EQ(parse_board_settings("dut_board = absent\n", "b.txt").problem,
            "b.txt:1: unknown setting \"dut_board \"");
}

}  // namespace
