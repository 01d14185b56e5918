/*
 * Pins down how the text of a board file becomes a settings_result, which holds either settings or
 * a problem message. Parsing cases hand a string to parse_board_settings, whose second argument is
 * the name used in messages; loading cases go through load_board_settings with a temporary
 * directory to cover a missing file, an unreadable one and the path in the message. Messages are
 * compared as a whole, so a change of wording has to be made here too.
 */
#include "board/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "board/test_support.h"

namespace {

// A directory that does not exist gives the defaults and no problem, and the last check keeps
// loading free of side effects: it must not create the directory.
TEST(BoardSettings, DefaultsWithoutABoardFile) {
  const temp_directory temp;
  const settings_result result = load_board_settings(temp.file("no/such/board"));
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_EQ(result.settings->dut_eeprom_type, 0);
  EXPECT_TRUE(result.settings->dut_board_present);
  EXPECT_EQ(result.settings->cypress_eeprom, "cypress.eeprom");
  EXPECT_EQ(result.settings->dut_eeprom, "dut.eeprom");
  EXPECT_EQ(result.settings->log, "");
  EXPECT_FALSE(result.settings->results.forced(kx_operation::board_enum));
  EXPECT_FALSE(temp.exists("no"));
}

// The text mixes what the parser has to tolerate: a comment, an empty line, a carriage return
// before the line feed and a last line without one. A value starts after the first "=", so
// images/a=b.bin keeps its own.
TEST(BoardSettings, ReadsEveryField) {
  const settings_result result = parse_board_settings(
      "# a simulated FMC card\n"
      "\n"
      "dut_eeprom_type=0x10\r\n"
      "dut_board=absent\n"
      "cypress_eeprom=/sys/bus/i2c/devices/0-0051/eeprom\n"
      "dut_eeprom=images/a=b.bin\n"
      "log=calls.log\n"
      "result.KxBoardEnum=0\n"
      "result.KxBoardWriteDutEEPROM=-2\n"
      "dut_eeprom_type=-1",  // the later line wins; no line feed at the end
      "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  const board_settings& settings = *result.settings;
  EXPECT_EQ(settings.dut_eeprom_type, -1);
  EXPECT_FALSE(settings.dut_board_present);
  EXPECT_EQ(settings.cypress_eeprom, "/sys/bus/i2c/devices/0-0051/eeprom");
  EXPECT_EQ(settings.dut_eeprom, "images/a=b.bin");
  EXPECT_EQ(settings.log, "calls.log");
  // A forced 0 is a value of its own; an operation without a result line gives an empty optional,
  // as the last check shows.
  EXPECT_EQ(settings.results.forced(kx_operation::board_enum), 0);
  EXPECT_EQ(settings.results.forced(kx_operation::write_dut_eeprom), -2);
  EXPECT_FALSE(settings.results.forced(kx_operation::read_dut_eeprom));
}

// The cast relies on kx_operation counting up from 0 without gaps to kx_operation_count - 1. A new
// operation is then covered here as soon as it is counted and named.
TEST(BoardSettings, EveryOperationCanBeForced) {
  for (size_t i = 0; i < kx_operation_count; ++i) {
    const auto operation = static_cast<kx_operation>(i);
    const std::string line = "result." + std::string(kx_operation_name(operation)) + "=7\n";
    const settings_result result = parse_board_settings(line, "board.txt");
    ASSERT_TRUE(result.settings) << result.problem;
    EXPECT_EQ(result.settings->results.forced(operation), 7) << line;
  }
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BadLine {
  const char* name;
  const char* text;
  const char* problem;
};

// GoogleTest finds this overload through the argument's type; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const BadLine& line, std::ostream* out) { *out << line.name; }

class BadBoardFile : public testing::TestWithParam<BadLine> {};

TEST_P(BadBoardFile, NamesFileLineAndProblem) {
  const settings_result result = parse_board_settings(GetParam().text, "/b/board.txt");
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadBoardFile,
    testing::Values(
        BadLine{"NoEquals", "dut_board", "/b/board.txt:1: missing \"=\" in \"dut_board\""},
        BadLine{"BlankLineAfterComments", "# c\n\n   \n",
                "/b/board.txt:3: missing \"=\" in \"   \""},
        BadLine{"NoEqualsWithCarriageReturns", "log=a\r\nlog\r\n",
                "/b/board.txt:2: missing \"=\" in \"log\""},
        BadLine{"NoName", "=5", "/b/board.txt:1: missing setting name before \"=\""},
        BadLine{"UnknownSetting", "foo=1", "/b/board.txt:1: unknown setting \"foo\""},
        BadLine{"BlankBeforeComment", " # x=1", "/b/board.txt:1: unknown setting \" # x\""},
        BadLine{"BlankBeforeEquals", "dut_board =absent",
                "/b/board.txt:1: unknown setting \"dut_board \""},
        BadLine{"WrongCase", "Dut_board=absent", "/b/board.txt:1: unknown setting \"Dut_board\""},
        BadLine{"UnknownOperation", "result.KxBoardFoo=1",
                "/b/board.txt:1: unknown setting \"result.KxBoardFoo\""},
        BadLine{"NoOperation", "result.=1", "/b/board.txt:1: unknown setting \"result.\""},
        BadLine{"ControlCharacters", "a\tb\"c\\=1",
                "/b/board.txt:1: unknown setting \"a\\x09b\\\"c\\\\\""},
        BadLine{"FirstBadLineStops", "foo=1\nbar=2\n", "/b/board.txt:1: unknown setting \"foo\""},
        BadLine{"NotWhollyANumber", "dut_eeprom_type=12abc",
                "/b/board.txt:1: bad value \"12abc\" for dut_eeprom_type: expected a signed "
                "32-bit number"},
        BadLine{"NumberOutOfRange", "dut_eeprom_type=0x100000000",
                "/b/board.txt:1: bad value \"0x100000000\" for dut_eeprom_type: expected a signed "
                "32-bit number"},
        BadLine{"EmptyNumber", "dut_eeprom_type=",
                "/b/board.txt:1: bad value \"\" for dut_eeprom_type: expected a signed 32-bit "
                "number"},
        BadLine{"WrongCaseOfAbsent", "dut_board=Absent",
                "/b/board.txt:1: bad value \"Absent\" for dut_board: expected present or absent"},
        BadLine{"BlankAfterAbsent", "dut_board=absent ",
                "/b/board.txt:1: bad value \"absent \" for dut_board: expected present or absent"},
        BadLine{"EmptyCypressPath", "cypress_eeprom=",
                "/b/board.txt:1: bad value \"\" for cypress_eeprom: expected a path"},
        BadLine{"EmptyDutPath",
                "dut_eeprom=", "/b/board.txt:1: bad value \"\" for dut_eeprom: expected a path"},
        BadLine{"EmptyLogPath", "log=", "/b/board.txt:1: bad value \"\" for log: expected a path"},
        BadLine{"ResultNotANumber", "result.KxBoardEnum=no",
                "/b/board.txt:1: bad value \"no\" for result.KxBoardEnum: expected a signed "
                "32-bit number"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// Unlike a missing file, one that exists but cannot be read must not fall back to the defaults.
// The message has no line number, as no line was reached.
TEST(BoardSettings, AnUnreadableBoardFileIsAProblem) {
  const temp_directory temp;
  temp.write("board/board.txt/x", "");  // board.txt is a directory
  const settings_result result = load_board_settings(temp.file("board"));
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.problem,
            temp.file("board/board.txt") + ": cannot read: " + std::strerror(EISDIR));
}

TEST(BoardSettings, ProblemsNameThePathOfTheBoardFile) {
  const temp_directory temp;
  temp.write("board.txt", "dut_board=present\nfoo=1\n");
  EXPECT_EQ(load_board_settings(temp.path()).problem,
            temp.file("board.txt") + ":2: unknown setting \"foo\"");
}

}  // namespace
