/*
 * Checks the text mode conversions with tables of inputs and their exact results, each failure
 * printing its input with the escapes visible. The last test runs read_text_mode as a whole, on
 * real files in a temporary directory, with one stream and one file in text mode and one of each
 * that are not.
 */
#include "tests/e2e/text_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/sandbox.h"

namespace {

// In the second case the cursor moves right by one between G and D, which gives the blank of "G
// D"; the erase and cursor sequences around it leave nothing. ESC [2J and ESC [C stay, the first
// for its letter, the second for its lack of a number.
TEST(FromWineConsole, UndoesItsCursorAndEraseSequences) {
  const struct {
    std::string drawn;
    std::string text;
  } cases[] = {
      {"\x1b[?25lType:0\n\x1b[?25h", "Type:0\n"},
      {"\x1b[?25lG\x1b[?25h\x1b[?25l\x1b[K\x1b[1C\x1b[?25h\x1b[?25lD", "G D"},
      {"050:\x1b[K\n", "050:\n"},
      {"a\x1b[12Cb", "a            b"},
      // Anything else is the program's, escapes a tool printed included.
      {"\\x1b[2K\x1b[2J\x1b[C", "\\x1b[2K\x1b[2J\x1b[C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(from_wine_console(c.drawn), c.text) << testing::PrintToString(c.drawn);
  }
}

// dut_image:dut.bin is 17 columns wide, so its tab becomes 7 blanks, up to column 24. The accented
// word has 4 columns in 5 bytes and so gets 4 blanks; counting bytes would give 3.
TEST(AsScreenShows, ExpandsTabsAndDropsBlanksThatEndALine) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"dut_image:dut.bin\t\xc3\xbcx\n", "dut_image:dut.bin       \xc3\xbcx\n"},
      {"\ta\tb", "        a       b"},
      {"caf\xc3\xa9\tx", "caf\xc3\xa9    x"},  // \xc3\xa9 is one column
      {"050: \x20\n\nH \n", "050:\n\nH\n"},
      {"end \t", "end"},
      {"  ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(as_screen_shows(c.text), c.shown) << testing::PrintToString(c.text);
  }
}

// The case's own changes come after the console's locale, so that they win.
TEST(WithConsoleLocale, GivesAConsoleRunUtf8BeforeTheCasesChanges) {
  CaseRun run;
  run.env = {{"LANG", "de_DE.UTF-8"}, {"TZ", std::nullopt}};
  // With neither stream on a terminal, only the case's own two changes come back.
  EXPECT_EQ(with_console_locale(run).size(), 2u);
  run.stderr_terminal = true;
  const std::vector<EnvChange> env = with_console_locale(run);
  ASSERT_EQ(env.size(), 4u);
  EXPECT_EQ(env[0].name, "LANG");
  EXPECT_EQ(env[0].value, "C.UTF-8");
  EXPECT_EQ(env[1].name, "LC_ALL");
  EXPECT_EQ(env[1].value, "C.UTF-8");
  EXPECT_EQ(env[2].name, "LANG");
  EXPECT_EQ(env[2].value, "de_DE.UTF-8");
  EXPECT_EQ(env[3].name, "TZ");
}

TEST(FromTextMode, MakesEachCrLfALineFeed) {
  const struct {
    std::string text;
    std::optional<std::string> lines;
  } cases[] = {
      {"", ""},
      {"no line end", "no line end"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"\r\n\r\n", "\n\n"},
      {"prompt:\r", "prompt:\r"},  // a CR alone stays what it is
      {"a\r\r\nb", "a\r\nb"},      // only the CR right before the LF goes
      {"a\nb\r\n", std::nullopt},  // a bare line feed: not text mode
      {"a\r\nb\n", std::nullopt},
      {"\n", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(from_text_mode(c.text), c.lines) << testing::PrintToString(c.text);
  }
}

namespace fs = std::filesystem;

// Binary mode here and in read keeps the carriage returns and line feeds exactly as the test gives
// them.
void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReadTextMode, ReadsTheStreamsAndTheExpectedTextFiles) {
  const fs::path temp = make_temp_dir("text_mode");
  write(temp / "work/save.txt", "\r\n000 41\r\n");   // text mode
  write(temp / "board/calls.log", "KxBoardEnum\n");  // written in binary
  CaseRun run;
  run.expected_files = {{"work/save.txt", {}, 1}, {"board/calls.log", {}, 2}};
  ProcessOutcome outcome;
  outcome.out = "Type:0\r\n";
  // A bare line feed makes this stream fail, while standard output before it and the files after
  // it are still converted.
  outcome.err = "bare\n";
  const std::vector<std::string> failures = read_text_mode(run, outcome, temp);
  EXPECT_EQ(outcome.out, "Type:0\n");
  EXPECT_EQ(outcome.err, "bare\n");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("standard error"), std::string::npos);
  EXPECT_EQ(read(temp / "work/save.txt"), "\n000 41\n");
  // The bare line feed leaves this file as it was and adds no failure, so the single one counted
  // above is the stream's.
  EXPECT_EQ(read(temp / "board/calls.log"), "KxBoardEnum\n");
  fs::remove_all(temp);
}

}  // namespace
