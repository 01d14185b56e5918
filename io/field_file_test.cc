#include "io/field_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "files/test_support.h"

namespace {

struct LineCase {
  const char* input;
  field_line result;
  const char* key;    // checked for fields
  const char* value;  // checked for fields
  // Compared for every result, so an empty string says that nothing may be printed.
  const char* echo;   // standard output
};

class ReadFieldLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadFieldLine, ClassifiesAndSplits) {
  const LineCase& c = GetParam();
  std::istringstream in(c.input);
  // For "desc=" the expected value is empty, so a value that was never assigned would show up as
  // "unset".
  std::string line, key = "unset", value = "unset";
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_field_line(in, line, key, value), c.result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.echo);
  if (c.result == field_line::field) {
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(value, c.value);
  }
}

// The first "=" splits, so desc=a=b has the value a=b. Nothing is trimmed: " # vid=1" is a field
// and not a comment, and three blanks are malformed, not empty. Just one carriage return before
// the line feed goes, so x\r\r\n keeps the other in its value.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadFieldLine,
    testing::Values(LineCase{"vid=0x04b4\n", field_line::field, "vid", "0x04b4", "vid=0x04b4\n"},
                    LineCase{"desc=a=b\n", field_line::field, "desc", "a=b", "desc=a=b\n"},
                    LineCase{"desc=\n", field_line::field, "desc", "", "desc=\n"},
                    LineCase{"vid = 0x04b4\n", field_line::field, "vid ", " 0x04b4",
                             "vid = 0x04b4\n"},
                    LineCase{" # vid=1\n", field_line::field, " # vid", "1", " # vid=1\n"},
                    LineCase{"vid=1\r\n", field_line::field, "vid", "1", "vid=1\n"},
                    LineCase{"desc=x\r\r\n", field_line::field, "desc", "x\r", "desc=x\r\n"},
                    LineCase{"vid=7", field_line::field, "vid", "7", "vid=7\n"},
                    LineCase{"=0x04b4\n", field_line::malformed, "", "", ""},
                    LineCase{"vid\n", field_line::malformed, "", "", ""},
                    LineCase{"   \n", field_line::malformed, "", "", ""},
                    LineCase{"# vid=1\n", field_line::skip, "", "", ""},
                    LineCase{"#\n", field_line::skip, "", "", ""},
                    LineCase{"\n", field_line::skip, "", "", ""},
                    LineCase{"\r\n", field_line::skip, "", "", ""},
                    LineCase{"", field_line::skip, "", "", ""}));

struct LengthCase {
  const char* what;
  std::string input;
  field_line result;
  size_t value_length;  // checked for fields
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.what; }

class ReadFieldLineLength : public testing::TestWithParam<LengthCase> {};

// "desc=" and a value, so that the line is max_field_line_length long at the
// value length given.
std::string desc_line(size_t line_length, const std::string& end) {
  // The 5 is the length of "desc=", so a line of 65536 bytes has a value of 65531. A line_length
  // below 5 would wrap the unsigned difference to a huge count.
  return "desc=" + std::string(line_length - 5, 'x') + end;
}

TEST_P(ReadFieldLineLength, IsBoundedWhateverEndsTheLine) {
  std::istringstream in(GetParam().input);
  std::string line, key, value;
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_field_line(in, line, key, value), GetParam().result);
  const std::string out = testing::internal::GetCapturedStdout();
  if (GetParam().result == field_line::field) {
    EXPECT_EQ(value.size(), GetParam().value_length);
  } else {
    EXPECT_EQ(out, "");  // a refused line is not echoed
  }
}

constexpr size_t limit = max_field_line_length;

// A CR counts as part of the line end only when a line feed follows: 65536 bytes and a CR at the
// end of the input make 65537, which is too long. The length is checked before the line is split,
// so an overlong comment is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ReadFieldLineLength,
    testing::Values(
        LengthCase{"at the limit", desc_line(limit, "\nvid=1\n"), field_line::field, limit - 5},
        LengthCase{"at the limit before CR LF", desc_line(limit, "\r\n"), field_line::field,
                   limit - 5},
        LengthCase{"at the limit at the end", desc_line(limit, ""), field_line::field, limit - 5},
        LengthCase{"one byte over", desc_line(limit + 1, "\n"), field_line::too_long, 0},
        LengthCase{"one byte over before CR LF", desc_line(limit + 1, "\r\n"), field_line::too_long,
                   0},
        LengthCase{"one byte over, a CR at the end", desc_line(limit, "\r"), field_line::too_long,
                   0},
        LengthCase{"a comment over", "#" + std::string(limit, 'c') + "\n", field_line::too_long, 0},
        LengthCase{"zero bytes without a line feed", std::string(3 * limit, '\0'),
                   field_line::too_long, 0}));

// The input and the echo are std::string, as a const char* would end at the very NUL these cases
// are about.
struct NulCase {
  std::string input;
  field_line result;
  std::string echo;
};

class ReadFieldLineNul : public testing::TestWithParam<NulCase> {};

TEST_P(ReadFieldLineNul, IsRefusedInAValueOnly) {
  std::istringstream in(GetParam().input);
  std::string line, key, value;
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_field_line(in, line, key, value), GetParam().result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().echo);
}

using namespace std::string_literals;

// The s suffix keeps the full length of each literal. A digit right after \0 would be read into
// the escape, and \x02 ends at the o of "other" only because o is no hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(Nuls, ReadFieldLineNul,
                         testing::Values(NulCase{"desc=Board A\0\x02other.bin\n"s,
                                                 field_line::nul_in_value, ""},
                                         NulCase{"device=\0\n"s, field_line::nul_in_value, ""},
                                         NulCase{"desc=a=\0\r\n"s, field_line::nul_in_value, ""},
                                         // no known key holds one: it is refused as unknown
                                         NulCase{"vid\0=1\n"s, field_line::field, "vid\0=1\n"s},
                                         NulCase{"#\0\n"s, field_line::skip, ""}));

// Runs the reading loop over text, recording the fields it hands over.
struct LoopRun {
  bool result;
  // In the order handed over; a repeated key is kept each time.
  std::vector<std::pair<std::string, std::string>> fields;
  std::string out;
  std::string err;
};

// Keys in known are applied and recorded, "stop" is refused and every other key is unknown, so a
// test picks the way the loop ends by the keys in its text.
LoopRun run_loop(const std::string& text, const std::vector<std::string>& known) {
  field_source in("cy.txt", text);
  LoopRun run;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // With two parameters the lambda fits field_handler alone, which selects the overload without
  // line numbers.
  run.result = read_fields(in, [&](const std::string& key, const std::string& value) {
    for (const std::string& k : known) {
      if (k == key) {
        run.fields.emplace_back(key, value);
        return field_use::applied;
      }
    }
    return key == "stop" ? field_use::refused : field_use::unknown;
  });
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

TEST(ReadFields, HandsOverEveryFieldInOrder) {
  // The CR after 1 is dropped, and the last line counts although no line feed ends it.
  const LoopRun run = run_loop("# c\n\nvid=1\r\npid=2\nvid=3", {"vid", "pid"});
  EXPECT_TRUE(run.result);
  ASSERT_EQ(run.fields.size(), 3u);
  EXPECT_EQ(run.fields[2], (std::pair<std::string, std::string>{"vid", "3"}));
  EXPECT_EQ(run.out, "vid=1\npid=2\nvid=3\n");
  EXPECT_EQ(run.err, "");
}

TEST(ReadFields, EmptyInputHasNoFields) {
  const LoopRun run = run_loop("", {"vid"});
  // The loop still runs once: the read meets the end, yields an empty line that is skipped, and
  // the stream is then no longer good.
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.fields.empty());
}

TEST(ReadFields, ReportsAMalformedLineWithItsNumberAndStops) {
  const LoopRun run = run_loop("# comment\n\nvid=1\n  \npid=2\n", {"vid", "pid"});
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.err, "Line 4: Malformed line:  \n");
  EXPECT_EQ(run.fields.size(), 1u);
}

TEST(ReadFields, ReportsAnUnknownKeyAfterEchoingIt) {
  const LoopRun run = run_loop("vid=1\r\nVID=0x04b4\r\npid=2\r\n", {"vid", "pid"});
  EXPECT_FALSE(run.result);
  // read_field_line() echoes a field before the handler sees its key, so the unknown VID is
  // printed too, while pid=2 is never reached.
  EXPECT_EQ(run.out, "vid=1\nVID=0x04b4\n");
  EXPECT_EQ(run.err, "Line 2: Unknown field:VID\n");
}

TEST(ReadFields, ReportsALongLineOrANulWithItsNumberAndStops) {
  const LoopRun too_long =
      run_loop("vid=1\ndesc=" + std::string(max_field_line_length, 'x') + "\nvid=2\n", {"vid"});
  EXPECT_FALSE(too_long.result);
  // "desc=" and 65536 x's make 65541 bytes. The loop stops there and does not go on to vid=2.
  EXPECT_EQ(too_long.err, "Line 2: line too long\n");
  EXPECT_EQ(too_long.fields.size(), 1u);

  const LoopRun nul = run_loop("# c\ndesc=A\0\x02other.bin\ndesc=B\n"s, {"desc"});
  EXPECT_FALSE(nul.result);
  // The key is assigned before the value is searched for a NUL, so the message can name it; the
  // echo comes after that search, so none is printed.
  EXPECT_EQ(nul.err, "Line 2: NUL byte in the value of desc\n");
  EXPECT_EQ(nul.out, "");
  EXPECT_TRUE(nul.fields.empty());
}

// Windows editors may start a file with UTF-8's byte-order mark: it is not
// part of line 1's key. Anywhere else it is text, as every other byte is.
TEST(ReadFields, PassOverAUtf8MarkAtTheStartOnly) {
  const LoopRun marked = run_loop("\xEF\xBB\xBFvid=1\r\n\xEF\xBB\xBFvid=2\n", {"vid"});
  EXPECT_FALSE(marked.result);
  EXPECT_EQ(marked.out, "vid=1\n\xEF\xBB\xBFvid=2\n");
  EXPECT_EQ(marked.err, "Line 2: Unknown field:\xEF\xBB\xBFvid\n");
  EXPECT_EQ(run_loop("\xEF\xBB\xBF#c\n", {}).err, "");
  EXPECT_EQ(run_loop("\xEF\xBB\xBF=1\n", {}).err, "Line 1: Malformed line:=1\n");
  EXPECT_EQ(run_loop("\xEF\xBBvid=1\n", {"vid"}).err, "Line 1: Unknown field:\xEF\xBBvid\n");
}

TEST(ReadFields, StopsSilentlyWhenTheCallerRefuses) {
  const LoopRun run = run_loop("stop=1\nvid=1\n", {"vid"});
  EXPECT_FALSE(run.result);
  // The refusing caller is expected to have printed its own message, so the loop adds none.
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.fields.empty());
}

TEST(ReadFields, TellsANumberedHandlerTheLineOfEachField) {
  field_source in("cy.txt", "# c\nvid=1\n\r\npid=2\nstop=3\nvid=4\n");
  std::vector<long> numbers;
  testing::internal::CaptureStdout();
  const bool result = read_fields(in, [&](long number, const std::string& key, const std::string&) {
    numbers.push_back(number);
    return key == "stop" ? field_use::refused : field_use::applied;
  });
  // The echo is not compared, but the capture has to end, as GoogleTest allows only one at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(result);
  EXPECT_EQ(numbers, (std::vector<long>{2, 4, 5}));
}

TEST(ReadFields, AFolderCannotBeReadAndIsNamed) {
  field_source file;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(open_field_file(CARDSTAMP_SOURCE_DIR, file));
  EXPECT_FALSE(
      read_fields(file, [](const std::string&, const std::string&) { return field_use::applied; }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string(CARDSTAMP_SOURCE_DIR) + ": cannot read: Is a directory\n");
}

TEST(OpenFieldFile, SaysWhyAndWhichFileCannotBeOpened) {
  field_source file;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(open_field_file("/nonexistent/cy.txt", file));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/nonexistent/cy.txt: cannot open: No such file or directory\n"
            "Error opening:/nonexistent/cy.txt\n");
}

struct StartCase {
  const char* what;
  std::string bytes;
  bool opened;
  std::string err;  // of the open and the reading loop
  std::string out;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class OpenFieldFileStart : public testing::TestWithParam<StartCase> {};

// The start of a file on disk, where the mark may be all the file holds.
TEST_P(OpenFieldFileStart, PassesOverAUtf8MarkAndRefusesUtf16) {
  const temp_directory temp;
  temp.write("start.txt", GetParam().bytes);
  const std::string path = temp.file("start.txt");
  field_source file;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool opened = open_field_file(path, file);
  if (opened) {
    read_fields(file, [](const std::string&, const std::string&) { return field_use::applied; });
  }
  const std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  for (size_t at; (at = err.find(path)) != std::string::npos;) err.replace(at, path.size(), "F");
  EXPECT_EQ(opened, GetParam().opened);
  EXPECT_EQ(err, GetParam().err);
  EXPECT_EQ(out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, OpenFieldFileStart,
    testing::Values(StartCase{"a mark", "\xEF\xBB\xBFvid=1\n", true, "", "vid=1\n"},
                    StartCase{"a mark alone", "\xEF\xBB\xBF", true, "", ""},
                    StartCase{"shorter than a mark", "a", true, "Line 1: Malformed line:a\n", ""},
                    StartCase{"empty", "", true, "", ""},
                    StartCase{"UTF-16, little end first", "\xFF\xFEv\0i\0d\0=\0001\0"s, false,
                              "F: a UTF-16 text; save it as UTF-8\nError opening:F\n", ""},
                    StartCase{"UTF-16, big end first", "\xFE\xFF\0v\0i\0d\0=\0001"s, false,
                              "F: a UTF-16 text; save it as UTF-8\nError opening:F\n", ""}));

TEST(OpenFieldFile, ReadsAFileWholeAcrossChunks) {
  // Longer than one read of the descriptor, its last line without a line feed.
  const temp_directory temp;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "desc=" + std::to_string(i) + "\n";
  text += "vid=7";
  temp.write("chunks.txt", text);
  const std::string path = temp.file("chunks.txt");
  field_source file;
  ASSERT_TRUE(open_field_file(path, file));
  long fields = 0;
  std::string last;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(read_fields(file, [&](const std::string&, const std::string& value) {
    ++fields;
    last = value;
    return field_use::applied;
  }));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fields, 2001);
  EXPECT_EQ(last, "7");
  EXPECT_EQ(file.error(), 0);
}

}  // namespace
