/*
 * Feeds case texts held in memory to parse_case and compares either the runs that come back or the
 * line and message of the CaseError that is thrown. Snippets and repository files come from two
 * constant maps, wrapped as loaders, so parsing needs no folder on disk and the tests share no
 * state that changes. Most texts go through parse or parse_sections, which supply the loaders;
 * table cases and the case without a repository call parse_case directly, because they need a row
 * or an empty loader. Rules with many variants are parameterised suites with one entry each, and
 * the last tests check the clock and temporary directory helpers alone.
 */
#include "tests/e2e/case_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The line feeds here matter. "hint" begins and ends with one, and "no_line_feed" has none, so a
// test can tell whether an include adds or drops a byte. The slash in "usage/short" checks that a
// snippet name may reach into a subfolder.
const std::map<std::string, std::string> kSnippets = {
    {"hint", "\n****\nhint\n"},
    {"no_line_feed", "end"},
    {"usage/short", "usage: cardstamp\n"},
};

// The repository's files, exactly: the last one ends without a line feed.
const std::map<std::string, std::string> kRepository = {
    {"examples/dut.txt", "device=ADC1\n# @include is text here\n"},
    {"examples/raw.bin", std::string("\xff\r\0end", 6)},
};

// The loader keeps a reference to files, not a copy, so the map must outlive every loader made
// from it. That holds for the constants above; a temporary map would leave the loader with a
// dangling reference.
FileLoader loader_of(const std::map<std::string, std::string>& files) {
  return [&files](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    // An unknown path is reported as nothing instead of an exception, which leaves it to the
    // parser to raise a CaseError with the right line, as the MissingSnippet and FromMissingFile
    // entries expect.
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

// The braces fill CaseSources in member order: snippets first, then repository. No row is passed,
// so a text with a table is refused here; see TableWithoutRow.
Case parse(const std::string& text) {
  return parse_case(text, {loader_of(kSnippets), loader_of(kRepository)});
}

// A case with one comment line and these sections.
Case parse_sections(const std::string& sections) { return parse("# what it shows\n" + sections); }

// One run that uses many kinds of section together, to show that each lands in its own field and
// that none ends or disturbs another. The line numbers checked below count from the first comment
// line, so adding a line to this text shifts them.
TEST(ParseCase, ReadsEverySectionOfARun) {
  const Case parsed = parse(
      "# Programming from cy.txt.\n"
      "#\n"
      "# A second comment line.\n"
      "\n"
      "== args\n"
      "-cy\n"
      "{T}/work/cy.txt\n"
      "== stdin\n"
      "y\n"
      "== env\n"
      "LANG=de_DE\n"
      "EMPTY=\n"
      "-TZ\n"
      "== clock 2024-02-29 23:59:00\n"
      "== terminal stderr\n"
      "== file work/cy.txt\n"
      "vid=0x1234\n"
      "== hexfile board/cypress.eeprom\n"
      "c0 # the first byte\n"
      "ff*3\n"
      "== stdout\n"
      "Success\n"
      "== stderr\n"
      "warning\n"
      "== exit 255\n"
      "== expect-file work/cypress.bin\n"
      "text\n"
      "== expect-hexfile board/dut.eeprom\n"
      "01 02\n"
      "== expect-absent work/dut.bin home\n"
      "== expect-dir-only work\n"
      "cypress.bin\n"
      "cy.txt\n"
      "== witness ipmi-fru --fru-file={T}/work/dut.bin\n"
      "  FRU Board Manufacturer: Maker  \n"
      "\n"
      "  FRU Board Product: Card\n");
  // The "#" and the blank after it are removed, and a bare "#" stays as an empty line. The blank
  // line before the first section adds nothing to the description.
  EXPECT_THAT(parsed.description,
              ElementsAre("Programming from cy.txt.", "", "A second comment line."));
  // ASSERT, not EXPECT, guards each index into a vector: it ends the test on a wrong size, where
  // reading runs[0] of an empty vector would be undefined behaviour.
  ASSERT_EQ(parsed.runs.size(), 1u);
  const CaseRun& run = parsed.runs[0];
  // No "== run" is needed to start the first run. Its line is that of its first section, here "==
  // args", after three comment lines and a blank one.
  EXPECT_EQ(run.line, 5);
  EXPECT_THAT(run.args, ElementsAre("-cy", "{T}/work/cy.txt"));
  EXPECT_EQ(run.input, "y\n");
  ASSERT_EQ(run.env.size(), 3u);
  EXPECT_EQ(run.env[0].name, "LANG");
  EXPECT_EQ(run.env[0].value, "de_DE");
  EXPECT_EQ(run.env[1].name, "EMPTY");
  // "EMPTY=" sets the variable to an empty string, while "-TZ" below gives no value at all. The
  // two must stay distinct, since one sets the variable and the other unsets it.
  EXPECT_EQ(run.env[1].value, "");
  EXPECT_EQ(run.env[2].name, "TZ");
  EXPECT_EQ(run.env[2].value, std::nullopt);
  EXPECT_EQ(run.clock, "2024-02-29 23:59:00");
  EXPECT_FALSE(run.stdout_terminal);
  EXPECT_TRUE(run.stderr_terminal);
  // Both "== file" and "== hexfile" add to this one list, in the order of their sections. The
  // expectations differ: expect-file and expect-hexfile are kept in separate lists.
  ASSERT_EQ(run.files.size(), 2u);
  EXPECT_EQ(run.files[0].path, "work/cy.txt");
  EXPECT_EQ(run.files[0].bytes, "vid=0x1234\n");
  EXPECT_EQ(run.files[1].path, "board/cypress.eeprom");
  // "c0" gives one byte, the text from "#" on is dropped, and "ff*3" repeats its byte three times,
  // so two lines of hex make four bytes.
  EXPECT_EQ(run.files[1].bytes, "\xc0\xff\xff\xff");
  EXPECT_EQ(run.stdout_text.bytes, "Success\n");
  EXPECT_EQ(run.stdout_text.line, 21);
  EXPECT_EQ(run.stderr_text.bytes, "warning\n");
  EXPECT_EQ(run.exit_status, 255);
  ASSERT_EQ(run.expected_files.size(), 1u);
  EXPECT_EQ(run.expected_files[0].path, "work/cypress.bin");
  EXPECT_EQ(run.expected_files[0].bytes, "text\n");
  ASSERT_EQ(run.expected_hexfiles.size(), 1u);
  EXPECT_EQ(run.expected_hexfiles[0].bytes, "\x01\x02");
  EXPECT_THAT(run.expected_absent, ElementsAre("work/dut.bin", "home"));
  ASSERT_EQ(run.expected_dirs.size(), 1u);
  EXPECT_EQ(run.expected_dirs[0].path, "work");
  // The entries come out sorted, not in the order written: "cypress.bin" is listed first in the
  // text, but "cy.txt" sorts before it because '.' is less than 'p'.
  EXPECT_THAT(run.expected_dirs[0].entries, ElementsAre("cy.txt", "cypress.bin"));
  ASSERT_EQ(run.witnesses.size(), 1u);
  // "{T}" is still in the command after parsing, as it is in the arguments; the parser does not
  // know the temporary directory.
  EXPECT_EQ(run.witnesses[0].command, "ipmi-fru --fru-file={T}/work/dut.bin");
  // Blanks around a witness line are trimmed and blank lines dropped, so the indented output of a
  // tool can be pasted in without its layout becoming part of the expectation.
  EXPECT_THAT(run.witnesses[0].lines,
              ElementsAre("FRU Board Manufacturer: Maker", "FRU Board Product: Card"));
}

// A lone "== file" is enough to make a run. What the case does not mention keeps its default, and
// for output that default is a real expectation: nothing may be written.
TEST(ParseCase, ARunWithoutExpectationsExpectsSilenceAndSuccess) {
  const Case parsed = parse_sections("== file board/board.txt\ndut_board=absent\n");
  ASSERT_EQ(parsed.runs.size(), 1u);
  const CaseRun& run = parsed.runs[0];
  EXPECT_TRUE(run.args.empty());
  EXPECT_EQ(run.input, "");
  EXPECT_EQ(run.clock, std::nullopt);
  EXPECT_FALSE(run.stdout_terminal);
  EXPECT_FALSE(run.stderr_terminal);
  EXPECT_EQ(run.stdout_text.bytes, "");
  EXPECT_EQ(run.stdout_text.line, 0);
  EXPECT_EQ(run.stderr_text.bytes, "");
  EXPECT_EQ(run.stderr_text.line, 0);
  EXPECT_EQ(run.exit_status, 0);
}

// One text and the bytes it must give. The section string is appended directly to "== stdout", so
// it starts either with a blank and modifiers or with the line feed that ends the section line.
struct TextCase {
  std::string name;
  std::string section;  // the section, its content included
  std::string bytes;    // what its text is

  // GoogleTest finds this function by argument-dependent lookup and prints the name in its
  // messages instead of a dump of the object's bytes.
  friend void PrintTo(const TextCase& text, std::ostream* os) { *os << text.name; }
};

class TextSection : public testing::TestWithParam<TextCase> {};

// For the entry Noeol, the parsed text is the comment line, then "== stdout noeol", then "Prompt
// (y/n): ". The modifier drops the final line feed, so the bytes end with the blank.
TEST_P(TextSection, GivesTheBytes) {
  EXPECT_EQ(parse_sections("== stdout" + GetParam().section).runs[0].stdout_text.bytes,
            GetParam().bytes);
}

// A doubled backslash in these literals is one backslash to the parser. In EscapedNoeol the line
// is a\n: the escape decodes to a line feed, noeol removes the line's own, and one remains. In
// RepeatKeepsBlanksAfterTheFirst, one blank separates the count from the line, so " a " is what
// repeats. A NUL is written as std::string(1, '\0') because a plain literal would end there. The
// lambda's names must be unique and alphanumeric for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Content, TextSection,
    testing::Values(
        TextCase{"Empty", "\n", ""},
        TextCase{"EachLineEndsWithALineFeed", "\none\n\nthree\n", "one\n\nthree\n"},
        TextCase{"BlankLinesAndBlanksAreContent", "\n  \nend  \n\n", "  \nend  \n\n"},
        TextCase{"LastLineOfTheFileWithoutLineFeed", "\nlast", "last\n"},
        TextCase{"Noeol", " noeol\nPrompt (y/n): \n", "Prompt (y/n): "},
        TextCase{"Escaped", " escaped\n\\tindented\\r\nx\\x41\\\\\n", "\tindented\r\nxA\\\n"},
        TextCase{"EscapedNoeol", " escaped noeol\na\\n\n", "a\n"},
        TextCase{"ModifiersInAnyOrder", " noeol escaped\n\\x00\n", std::string(1, '\0')},
        TextCase{"BackslashesStandForThemselvesUnlessEscaped", "\nC:\\t\n", "C:\\t\n"},
        TextCase{"IncludeInsertsTheExactBytes", "\nfirst\n@include hint\nlast\n",
                 "first\n\n****\nhint\nlast\n"},
        TextCase{"IncludeWithoutLineFeed", "\n@include no_line_feed\n@include no_line_feed\n",
                 "endend"},
        TextCase{"IncludeFromAFolder", "\n@include usage/short\n", "usage: cardstamp\n"},
        TextCase{"DoubleAtIsALiteralAt", "\n@@include hint\n@@@\n", "@include hint\n@@\n"},
        TextCase{"AtElsewhereIsText", "\nmail@host @include\n", "mail@host @include\n"},
        TextCase{"EscapedAfterDoubleAt", " escaped\n@@\\t\n", "@\t\n"},
        TextCase{"SectionLinesNeedABlankAfterTheEquals", "\n==== Board ====\n",
                 "==== Board ====\n"},
        TextCase{"EscapedSectionLikeLine", " escaped\n\\x3d= not a section\n",
                 "== not a section\n"},
        TextCase{"RepeatWritesTheLineCountTimes", "\nfirst\n@repeat 3 desc:\nlast\n",
                 "first\ndesc:\ndesc:\ndesc:\nlast\n"},
        TextCase{"RepeatKeepsBlanksAfterTheFirst", "\n@repeat 2  a \n", " a \n a \n"},
        TextCase{"RepeatWithoutLineRepeatsAnEmptyLine", "\n@repeat 2\n@repeat 1 \n", "\n\n\n"},
        TextCase{"RepeatDecodesAnEscapedLine", " escaped\n@repeat 2 \\t@\n", "\t@\n\t@\n"},
        TextCase{"RepeatedTextIsPlain", "\n@repeat 2 @include hint\n",
                 "@include hint\n@include hint\n"},
        TextCase{"RepeatNoeol", " noeol\n@repeat 2 > \n", "> \n> "},
        TextCase{"RepeatIsADirectiveOnlyAtTheStart", "\n@@repeat 2 x\n", "@repeat 2 x\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The suite above covers only "== stdout". This checks that the other text sections expand
// includes in the same way, for input and created files as well as for expectations.
TEST(ParseCase, IncludesWorkInEveryTextSection) {
  const Case parsed = parse_sections(
      "== stdin\n@include hint\n"
      "== file work/a\n@include hint\n"
      "== stderr\n@include hint\n"
      "== expect-file work/b\n@include hint\n");
  const CaseRun& run = parsed.runs[0];
  EXPECT_EQ(run.input, kSnippets.at("hint"));
  EXPECT_EQ(run.files[0].bytes, kSnippets.at("hint"));
  EXPECT_EQ(run.stderr_text.bytes, kSnippets.at("hint"));
  EXPECT_EQ(run.expected_files[0].bytes, kSnippets.at("hint"));
}

// The blank line after the second section is ignored and does not become content. The second run
// may create work/dut.txt again, because paths are checked for duplicates within a run only.
TEST(ParseCase, FilesFromTheRepositoryAreTakenAsTheyAre) {
  const Case parsed = parse_sections(
      "== file work/dut.txt from examples/dut.txt\n"
      "== file board/dut.eeprom from examples/raw.bin\n"
      "\n"
      "== run\n"
      "== file work/dut.txt from examples/dut.txt\n");
  ASSERT_EQ(parsed.runs[0].files.size(), 2u);
  EXPECT_EQ(parsed.runs[0].files[0].path, "work/dut.txt");
  // This file has a line that starts with "# @include". It must come through unchanged, because
  // bytes from the repository are not read as case text.
  EXPECT_EQ(parsed.runs[0].files[0].bytes, kRepository.at("examples/dut.txt"));
  EXPECT_EQ(parsed.runs[0].files[0].line, 2);
  // These six bytes include a carriage return and a NUL. A carriage return typed into a case file
  // is an error, but one in a repository file is kept.
  EXPECT_EQ(parsed.runs[0].files[1].bytes, kRepository.at("examples/raw.bin"));
  EXPECT_EQ(parsed.runs[1].files[0].bytes, kRepository.at("examples/dut.txt"));
}

TEST(ParseCase, FilesFromTheRepositoryNeedItsFolder) {
  try {
    // The second loader is an empty std::function. Calling it would throw std::bad_function_call,
    // which the handler below does not catch, so the parser has to test for it first and report
    // the section's line.
    parse_case("# x\n\n== file work/dut.txt from examples/dut.txt\n", {loader_of(kSnippets), {}});
    // Reached only when nothing was thrown. FAIL records the failure and returns from the test;
    // without it, a parser that accepted the text would pass unnoticed.
    FAIL() << "no error";
  } catch (const CaseError& error) {
    EXPECT_EQ(error.line(), 3);
    EXPECT_THAT(error.what(), HasSubstr("needs the runner's --source directory"));
  }
}

// Arguments are taken literally: blanks at either end are kept, an empty line counts, and
// "@include x" is no directive here. Only the escaped modifier changes how a line is read.
TEST(ParseCase, ArgumentsAreLinesAndAnEmptyLineIsAnEmptyArgument) {
  const Case parsed = parse_sections("== args\n-dump\n\n@include x\n  spaced  \n");
  EXPECT_THAT(parsed.runs[0].args, ElementsAre("-dump", "", "@include x", "  spaced  "));
  const Case escaped = parse_sections("== args escaped\na\\tb\n\\x7f\n");
  EXPECT_THAT(escaped.runs[0].args, ElementsAre("a\tb", "\x7f"));
}

// Line breaks, blank lines and comments only separate the hex digits, and a count of 1 is allowed:
// "de ad", then "be*1 ef", gives de ad be ef.
TEST(ParseCase, HexFilesSpanLinesWithComments) {
  const Case parsed = parse_sections(
      "== hexfile board/i2c/50.bin\n"
      "# a 4-byte device\n"
      "de ad  # first half\n"
      "\n"
      "be*1 ef\n");
  EXPECT_EQ(parsed.runs[0].files[0].bytes, "\xde\xad\xbe\xef");
}

// These sections either take no content or hold a list in which an empty entry would make no
// sense. A line of blanks, as after the clock, counts as blank too. In text and argument sections
// the same line would be content.
TEST(ParseCase, BlankLinesAreIgnoredWhereTheyCanMeanNothing) {
  const Case parsed = parse_sections(
      "== env\n\nA=1\n\n"
      "== exit 3\n\n"
      "== clock 2000-01-01 00:00:00\n  \n"
      "== expect-absent work/x\n\n"
      "== expect-dir-only .\n\nwork/\n\n");
  const CaseRun& run = parsed.runs[0];
  EXPECT_EQ(run.env.size(), 1u);
  EXPECT_EQ(run.exit_status, 3);
  // The trailing slash is kept, since it marks an empty directory and not a file of that name. The
  // listed directory itself is ".", so a bare dot is accepted as a path.
  EXPECT_THAT(run.expected_dirs[0].entries, ElementsAre("work/"));
}

// Each "== run" begins a fresh CaseRun that inherits nothing. The second run has only its own file
// and arguments, and its exit status of 1 leaves the first run at 0. The first run has no label
// because it was started by "== file".
TEST(ParseCase, RunSectionsStartRunsOfTheirOwn) {
  const Case parsed = parse_sections(
      "== file work/cy.txt\nvid=1\n"
      "== args\n-cy\ncy.txt\n"
      "== stdout\nfirst\n"
      "== run then dump\n"
      "== file board/board.txt\nlog=calls.log\n"
      "== args\n-dump\n"
      "== stdout\nsecond\n"
      "== exit 1\n");
  ASSERT_EQ(parsed.runs.size(), 2u);
  EXPECT_EQ(parsed.runs[0].line, 2);
  EXPECT_EQ(parsed.runs[0].label, "");
  EXPECT_EQ(parsed.runs[0].files[0].path, "work/cy.txt");
  EXPECT_EQ(parsed.runs[0].stdout_text.bytes, "first\n");
  EXPECT_EQ(parsed.runs[0].exit_status, 0);
  EXPECT_EQ(parsed.runs[1].line, 9);
  EXPECT_EQ(parsed.runs[1].label, "then dump");
  EXPECT_EQ(parsed.runs[1].files[0].path, "board/board.txt");
  EXPECT_THAT(parsed.runs[1].args, ElementsAre("-dump"));
  EXPECT_EQ(parsed.runs[1].stdout_text.bytes, "second\n");
  EXPECT_EQ(parsed.runs[1].exit_status, 1);
}

// A "== run" that comes first must name the first run, not close an empty one in front of it, so
// three such lines give three runs and not four. A run with no sections of its own is still kept,
// with default values.
TEST(ParseCase, ALeadingRunSectionNamesTheFirstRun) {
  const Case parsed = parse_sections("== run program\n== args\n-cy\n== run\n== run dump\n");
  ASSERT_EQ(parsed.runs.size(), 3u);
  EXPECT_EQ(parsed.runs[0].label, "program");
  EXPECT_THAT(parsed.runs[0].args, ElementsAre("-cy"));
  EXPECT_TRUE(parsed.runs[1].args.empty());
  EXPECT_EQ(parsed.runs[2].label, "dump");
}

// The limits of one "== stdout" and one creation of a path apply to each run separately. Within a
// single run the same text is refused, as SecondStdout and FileTwice show.
TEST(ParseCase, EachRunMayHaveItsOwnSingleSections) {
  const Case parsed =
      parse_sections("== stdout\na\n== file work/x\n1\n== run\n== stdout\nb\n== file work/x\n2\n");
  EXPECT_EQ(parsed.runs[1].stdout_text.bytes, "b\n");
  EXPECT_EQ(parsed.runs[1].files[0].bytes, "2\n");
}

struct Malformed {
  std::string name;
  std::string text;  // the whole case file
  // The 1-based line the error must carry. It is the offending line where one can be named, the
  // section's line when something is missing from it or wrong with it as a whole, and 1 when the
  // case as a whole lacks something.
  int line;
  std::string message;  // a part of the message

  friend void PrintTo(const Malformed& malformed, std::ostream* os) { *os << malformed.name; }
};

class MalformedCase : public testing::TestWithParam<Malformed> {};

// An exception of another type is not caught here and so fails the test too. The message is
// matched only in part, so wording around the quoted piece can change freely.
TEST_P(MalformedCase, IsRefusedWithItsLine) {
  try {
    parse(GetParam().text);
    FAIL() << "no error";
  } catch (const CaseError& error) {
    // The message is added to the output because a wrong line often means that another rule fired
    // first, and the text shows which one.
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MalformedCase,
    testing::Values(
        Malformed{"NoComment", "== stdout\n", 1, "begins with a '#' comment"},
        Malformed{"OnlyEmptyComments", "#\n#  \n== stdout\n", 1, "begins with a '#' comment"},
        Malformed{"TextBeforeTheFirstSection", "# x\nstdout\n== stdout\n", 2,
                  "only '#' comment lines"},
        Malformed{"NoSections", "# x\n", 1, "no sections"},
        Malformed{"SectionWithoutName", "# x\n==\n", 2, "needs a name"},
        Malformed{"UnknownSection", "# x\n== stdot\n", 2, "unknown section 'stdot'"},
        Malformed{"CarriageReturn", "# x\n== stdout\nline\r\n", 3, "carriage return"},
        Malformed{"SecondStdout", "# x\n== stdout\n== exit 0\n== stdout\n", 4,
                  "the first is at line 2"},
        Malformed{"SecondArgs", "# x\n== args\n== args\n", 3, "a second '== args'"},
        Malformed{"ExitTooLarge", "# x\n== exit 256\n", 2, "0 to 255"},
        Malformed{"ExitNegative", "# x\n== exit -1\n", 2, "0 to 255"},
        Malformed{"ExitNotANumber", "# x\n== exit one\n", 2, "0 to 255"},
        Malformed{"ExitMissing", "# x\n== exit\n", 2, "0 to 255"},
        Malformed{"ExitWithContent", "# x\n== exit 0\n\nSuccess\n", 4, "has no content"},
        Malformed{"ClockDayMissing", "# x\n== clock 2023-02-29 00:00:00\n", 2, "YYYY-MM-DD"},
        Malformed{"ClockHour24", "# x\n== clock 2024-01-01 24:00:00\n", 2, "YYYY-MM-DD"},
        Malformed{"ClockWithoutTime", "# x\n== clock 2024-01-01\n", 2, "YYYY-MM-DD"},
        Malformed{"TerminalWithoutStream", "# x\n== terminal\n", 2, "stdout, stderr or both"},
        Malformed{"TerminalOfStdin", "# x\n== terminal stdin\n", 2, "'stdin' is no stream"},
        Malformed{"TerminalStreamTwice", "# x\n== terminal stdout stdout\n", 2, "given twice"},
        Malformed{"SecondTerminal", "# x\n== terminal stdout\n== terminal stderr\n", 3,
                  "a second '== terminal'"},
        Malformed{"UnknownModifier", "# x\n== stdout noEOL\n", 2, "'noEOL' is no modifier"},
        Malformed{"NoeolOnArgs", "# x\n== args noeol\n", 2, "'noeol' is no modifier"},
        Malformed{"ModifierOnHexfile", "# x\n== hexfile work/x escaped\n", 2,
                  "'escaped' is no modifier"},
        Malformed{"ModifierTwice", "# x\n== stdout noeol noeol\nx\n", 2, "given twice"},
        Malformed{"NoeolWithoutLines", "# x\n== stdout noeol\n", 2, "without lines"},
        Malformed{"NoeolAfterInclude", "# x\n== stdout noeol\n@include hint\n", 3,
                  "the snippet's bytes decide"},
        Malformed{"BadEscape", "# x\n== stdout escaped\nfine\nbad \\q\n", 4, "unknown escape \\q"},
        Malformed{"MisspelledInclude", "# x\n== stdout\n@inclde hint\n", 3, "write '@@'"},
        Malformed{"IncludeWithoutName", "# x\n== stdout\n@include\n", 3, "needs a snippet name"},
        Malformed{"MissingSnippet", "# x\n== stdout\n@include nothing\n", 3,
                  "no snippet named 'nothing'"},
        Malformed{"SnippetOutsideTheFolder", "# x\n== stdout\n@include ../hint\n", 3, "'..'"},
        Malformed{"AbsolutePath", "# x\n== file /etc/passwd\n", 2, "relative"},
        Malformed{"PathUpwards", "# x\n== expect-file work/../../x\n", 2, "'..'"},
        Malformed{"PathWithEmptyPart", "# x\n== file work//x\n", 2, "empty"},
        Malformed{"FileWithoutPath", "# x\n== file\n", 2, "needs a path"},
        Malformed{"FromWithoutSource", "# x\n== file work/a from\n", 2, "one repository path"},
        Malformed{"FromTwoSources", "# x\n== file work/a from examples/dut.txt examples/raw.bin\n",
                  2, "one repository path"},
        Malformed{"FromWithModifier", "# x\n== file work/a from examples/dut.txt noeol\n", 2,
                  "no modifiers"},
        Malformed{"FromWithContent", "# x\n== file work/a from examples/dut.txt\nvid=1\n", 3,
                  "'== file PATH from SOURCE' has no content"},
        Malformed{"FromOutsideTheRepository", "# x\n== file work/a from ../secret.txt\n", 2,
                  "'..'"},
        Malformed{"FromAbsolutePath", "# x\n== file work/a from /etc/passwd\n", 2, "relative"},
        Malformed{"FromMissingFile", "# x\n== file work/a from examples/none.txt\n", 2,
                  "no file 'examples/none.txt' in the source directory"},
        Malformed{"FromIntoAHexfile", "# x\n== hexfile work/a from examples/raw.bin\n", 2,
                  "'from' is no modifier"},
        Malformed{"FromIntoAnExpectation", "# x\n== expect-file work/a from examples/dut.txt\n", 2,
                  "'from' is no modifier"},
        Malformed{"FromTwiceIntoOnePath",
                  "# x\n== file work/a from examples/dut.txt\n== file work/a\n", 3,
                  "already created"},
        Malformed{"FileTwice", "# x\n== file work/a\n== hexfile work/a\n", 3, "already created"},
        Malformed{"ExpectedTwice", "# x\n== expect-file work/a\n== expect-hexfile work/a\n", 3,
                  "already expected"},
        Malformed{"EnvWithoutEquals", "# x\n== env\nLANG\n", 3, "NAME=value"},
        Malformed{"EnvBadName", "# x\n== env\n1X=2\n", 3, "'1X' is no environment variable"},
        Malformed{"EnvTwice", "# x\n== env\nA=1\n-A\n", 4, "changed twice"},
        Malformed{"BadHex", "# x\n== hexfile work/a\nff\n0g\n", 4, "not a hex digit"},
        Malformed{"AbsentWithoutPath", "# x\n== expect-absent\n", 2, "one or more paths"},
        Malformed{"DirOnlyWithTwoPaths", "# x\n== expect-dir-only work board\n", 2,
                  "one directory"},
        Malformed{"DirOnlyEntryTwice", "# x\n== expect-dir-only work\na\n a\n", 2, "twice"},
        Malformed{"DirOnlyEntryUpwards", "# x\n== expect-dir-only work\n../a\n", 3, "'..'"},
        Malformed{"WitnessWithoutCommand", "# x\n== witness\n", 2, "needs a command"},
        Malformed{"RunWithContent", "# x\n== run\nargs\n", 3, "has no content"},
        Malformed{"RepeatWithoutCount", "# x\n== stdout\n@repeat\n", 3, "'@repeat COUNT LINE'"},
        Malformed{"RepeatCountZero", "# x\n== stdout\n@repeat 0 x\n", 3, "COUNT from 1"},
        Malformed{"RepeatCountLeadingZero", "# x\n== stdout\n@repeat 07 x\n", 3, "COUNT from 1"},
        Malformed{"RepeatCountTooLarge", "# x\n== stdout\n@repeat 100001 x\n", 3,
                  "COUNT from 1 to 100000"},
        Malformed{"RepeatCountNotANumber", "# x\n== stdout\n@repeat x3 x\n", 3, "COUNT from 1"},
        Malformed{"RepeatLineGluedToCount", "# x\n== stdout\n@repeat 3x\n", 3,
                  "one blank before LINE"},
        Malformed{"RepeatWithATab", "# x\n== stdout\n@repeat\t3 x\n", 3, "COUNT from 1"},
        Malformed{"MisspelledRepeat", "# x\n== stdout\n@repaet 3 x\n", 3, "'@repeat COUNT LINE'"},
        Malformed{"TableWithoutRow", "# x\n== table step\nEnum\n== stdout\n", 2,
                  "the runner's --row names the row"},
        Malformed{"TableNotFirst", "# x\n== stdout\n== table step\nEnum\n", 3,
                  "only be the first section"},
        Malformed{"LinuxOnlyWithoutReason", "# x\n== run a\n== linux-only\n", 3,
                  "needs the reason"},
        Malformed{"LinuxOnlyWithContent", "# x\n== linux-only FIFOs\nx\n== stdout\n", 3,
                  "has no content"},
        Malformed{"LinuxOnlyTwice", "# x\n== run r\n== linux-only a\n== linux-only b\n", 4,
                  "a second '== linux-only'"},
        Malformed{"LinuxOnlyAlone", "# x\n== linux-only FIFOs\n", 2, "no run to mark"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// Before the first run the mark is the whole case's; in a run, that run's.
TEST(ParseCase, LinuxOnlyMarksACaseOrARunWithItsReason) {
  // The mark stands before "== run a", yet it does not start a run of its own, so there are two
  // runs and not three. Both receive the reason.
  const Case whole =
      parse_sections("== linux-only the Linux I2C bus\n== run a\n== args\n-dump\n== run b\n");
  ASSERT_EQ(whole.runs.size(), 2u);
  EXPECT_EQ(whole.runs[0].label, "a");
  EXPECT_EQ(whole.runs[0].args, std::vector<std::string>{"-dump"});
  EXPECT_EQ(whole.runs[0].linux_only, "the Linux I2C bus");
  EXPECT_EQ(whole.runs[1].linux_only, "the Linux I2C bus");

  // Inside a run the mark reaches neither back to a nor forward to c.
  const Case one = parse_sections("== run a\n== run b\n== linux-only FIFOs, /dev/full\n== run c\n");
  ASSERT_EQ(one.runs.size(), 3u);
  EXPECT_EQ(one.runs[0].linux_only, "");
  EXPECT_EQ(one.runs[1].linux_only, "FIFOs, /dev/full");
  EXPECT_EQ(one.runs[2].linux_only, "");
}

// Runs the row "Debug", the second of the table, so {step} becomes "Debug" and {kind} becomes
// "second". Values are separated by blanks of any number, and the blank line between the rows is
// skipped.
TEST(TableCase, FillsTheRowIntoTheCommentsAndEverySectionAfterTheTable) {
  const Case parsed = parse_case(
      "# When {step} fails ({kind}).\n"
      "== table step kind\n"
      "Enum   first\n"
      "\n"
      "Debug  second\n"
      "== file board/{kind}.txt\n"
      "result.{step}=0\n"
      "== args\n"
      "--{kind}\n"
      "{T}/work\n"
      "== stdout\n"
      "{step} failed, {other} and {step stay\n"
      "@include hint\n"
      "== run {step}\n"
      "== witness grep -c {step} {T}/x\n",
      {loader_of(kSnippets), {}}, "Debug");
  // The description stands before the table but is filled in as well, so a failing row can be
  // described by its own values.
  EXPECT_THAT(parsed.description, ElementsAre("When Debug fails (second)."));
  ASSERT_EQ(parsed.runs.size(), 2u);
  const CaseRun& run = parsed.runs[0];
  // Lines are counted in the file as written, with the table's own lines included, so errors and
  // results point at the place to edit.
  EXPECT_EQ(run.line, 6);
  EXPECT_EQ(run.files[0].path, "board/second.txt");
  EXPECT_EQ(run.files[0].bytes, "result.Debug=0\n");
  // "{T}" is not a column and passes through untouched, left for expand_temp_dir.
  EXPECT_THAT(run.args, ElementsAre("--second", "{T}/work"));
  // Braces that name no column, and an opening brace that is never closed, are plain text and not
  // errors. Includes still work in a filled section.
  EXPECT_EQ(run.stdout_text.bytes, "Debug failed, {other} and {step stay\n" + kSnippets.at("hint"));
  EXPECT_EQ(parsed.runs[1].label, "Debug");
  EXPECT_EQ(parsed.runs[1].witnesses[0].command, "grep -c Debug {T}/x");
}

// A suite of its own because these texts must be parsed with a row named; MalformedCase passes
// none and would stop at that.
class MalformedTable : public testing::TestWithParam<Malformed> {};

// Each case is run for its row "Enum".
TEST_P(MalformedTable, IsRefusedWithItsLine) {
  try {
    parse_case(GetParam().text, {loader_of(kSnippets), {}}, "Enum");
    FAIL() << "no error";
  } catch (const CaseError& error) {
    EXPECT_EQ(error.line(), GetParam().line) << error.what();
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MalformedTable,
    testing::Values(
        Malformed{"NoTable", "# x\n== stdout\n", 1, "no '== table' to take the row 'Enum'"},
        Malformed{"NoColumns", "# x\n== table\nEnum\n== stdout\n", 2, "one or more column"},
        Malformed{"BadColumnName", "# x\n== table a-b\nEnum\n== stdout\n", 2,
                  "'a-b' is no column name"},
        Malformed{"ColumnT", "# x\n== table T\nEnum\n== stdout\n{T}\n", 2,
                  "no column may be named T"},
        Malformed{"ColumnTwice", "# x\n== table a a\nEnum x\n== stdout\n{a}\n", 2,
                  "'a' is given twice"},
        Malformed{"NoRows", "# x\n== table step\n\n== stdout\n{step}\n", 2, "has no rows"},
        Malformed{"RowTooShort", "# x\n== table step kind\nEnum\n== stdout\n", 3,
                  "holds 2 values, one for each column, but this one holds 1"},
        Malformed{"BadRowName", "# x\n== table step\nEn/um\nEnum\n== stdout\n", 3,
                  "'En/um' cannot name a row"},
        Malformed{"RowTwice", "# x\n== table step\nEnum\nEnum\n== stdout\n", 4,
                  "given twice (first at line 3)"},
        Malformed{"NoSuchRow", "# x\n== table step\nDebug\n== stdout\n{step}\n", 2,
                  "the table has no row 'Enum'"},
        Malformed{"ColumnUsedNowhere",
                  "# x\n== table step kind\nEnum 1\n== stdout\n{step} {knid}\n", 2,
                  "the column 'kind' is used nowhere"},
        Malformed{"OnlyATable", "# x {step}\n== table step\nEnum\n", 1,
                  "no sections after its table"},
        Malformed{"TheFilledLineIsRead", "# x\n== table step\nEnum\n== exit {step}\n", 4,
                  "0 to 255"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// Both the shape and the calendar are checked. 29 February exists in 2024 but not in 2023, a
// second of 60 is refused, and each field needs its full width, so "2024-1-01" fails. The last
// text is a valid time with one blank too many: nothing is trimmed.
TEST(IsClockTime, AcceptsOnlyRealTimesInTheFixedShape) {
  EXPECT_TRUE(is_clock_time("2024-02-29 23:59:59"));
  EXPECT_TRUE(is_clock_time("1996-01-01 00:00:00"));
  EXPECT_FALSE(is_clock_time("2023-02-29 00:00:00"));
  EXPECT_FALSE(is_clock_time("2024-13-01 00:00:00"));
  EXPECT_FALSE(is_clock_time("2024-01-01 00:60:00"));
  EXPECT_FALSE(is_clock_time("2024-01-01 00:00:60"));
  EXPECT_FALSE(is_clock_time("2024-1-01 00:00:00"));
  EXPECT_FALSE(is_clock_time("2024-01-01T00:00:00"));
  EXPECT_FALSE(is_clock_time("2024-01-01 00:00:00 "));
}

TEST(ExpandTempDir, ReplacesEveryPlaceholder) {
  // The replacement is purely textual: a directory that starts with a slash, put in after "work/",
  // gives a double slash, and the path is not tidied.
  EXPECT_EQ(expand_temp_dir("{T}/work/{T}", "/tmp/e2e"), "/tmp/e2e/work//tmp/e2e");
  // The placeholder is matched exactly, so a lower-case {t} and an unclosed {T are left as they
  // are.
  EXPECT_EQ(expand_temp_dir("no placeholder {t} {T", "/tmp/e2e"), "no placeholder {t} {T");
}

}  // namespace
