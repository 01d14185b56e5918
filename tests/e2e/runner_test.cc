// The runner as CTest runs it, on the probe: a case the probe satisfies
// passes, and every kind of wrong expectation fails with a report that shows
// the difference.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/process.h"
#include "tests/e2e/sandbox.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// CARDSTAMP_BINARY_DIR has to be a string literal, since the path is joined to it by placing the
// two literals side by side.
const std::string kRunner = CARDSTAMP_BINARY_DIR "/bin/e2e_runner";
const std::string kProbe = CARDSTAMP_BINARY_DIR "/bin/e2e_probe";

// Each test works in a folder of its own, made before its body runs and deleted after it, whether
// it passed or not. A test may call run() more than once: the case file is then overwritten, while
// the folder behind temp() keeps what the earlier run left in it.
class Runner : public testing::Test {
 protected:
  ~Runner() override { fs::remove_all(dir_); }

  // Runs the runner on a case file of this text; its TMPDIR is a folder of
  // the test's own, so that what it leaves there can be seen.
  ProcessOutcome run(const std::string& case_text, std::vector<std::string> environment = {},
                     std::vector<std::string> options = {}) {
    // write_file makes the parent directories, so the snippets and source folders come into being
    // here and need no step of their own.
    write_file(dir_ / "case.case", case_text);
    write_file(dir_ / "snippets/greeting", "hello\n");
    write_file(dir_ / "source/examples/cy.txt", "vid=0x04b4\n");
    // The folder must exist before the runner is pointed at it, and temp_is_empty() needs it
    // afterwards. On a second call it is already there, which is no error.
    fs::create_directories(temp());
    std::vector<std::string> argv = {kRunner,
                                     "--program",
                                     kProbe,
                                     "--snippets",
                                     (dir_ / "snippets").string(),
                                     "--source",
                                     (dir_ / "source").string(),
                                     "--timeout",
                                     "20"};
    // The options come after the defaults, so a test that gives --program or --timeout again
    // relies on the later value taking the place of the earlier one. The case file stays last.
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back((dir_ / "case.case").string());
    environment.push_back("PATH=" + std::string(std::getenv("PATH")));
    environment.push_back("TMPDIR=" + temp().string());
    // The 120 s here are far more than the 20 s that --timeout gives the runner, which leaves the
    // runner time to report a hanging program itself.
    return run_process({argv, environment, dir_.string(), "", 120s});
  }

  fs::path temp() const { return dir_ / "tmp"; }

  // Meant for after run(): is_empty throws when the folder does not exist yet.
  bool temp_is_empty() const { return fs::is_empty(temp()); }

  fs::path dir_ = make_temp_dir("runner_test");
};

TEST_F(Runner, PassesWhatTheProgramDoes) {
  // The probe's arguments stand one to a line and are carried out in order. "out hello" prints the
  // line that "@include greeting" brings in from the snippet, and "cat cy.txt" prints the copy of
  // examples/cy.txt, so the expected output is "hello" and then "vid=0x04b4". The note is written
  // without a line feed, hence noeol.
  const ProcessOutcome outcome =
      run("# The probe prints and writes what it is told, and shows a repository file.\n"
          "== args\n"
          "out\n"
          "hello\n"
          "write\n"
          "{T}/work/note.txt\n"
          "noted\n"
          "cat\n"
          "cy.txt\n"
          "== file work/cy.txt from examples/cy.txt\n"
          "== stdout\n"
          "@include greeting\n"
          "vid=0x04b4\n"
          "== expect-file work/note.txt noeol\n"
          "noted\n");
  // The runner's own output is attached to the status check, so that a failure here shows the
  // report and not just a number.
  EXPECT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_THAT(outcome.out, HasSubstr("passed: "));
  EXPECT_THAT(outcome.out, HasSubstr("case.case (1 run)"));
  EXPECT_TRUE(temp_is_empty());
}

// One case that must fail. The name becomes part of the test's name, so it has to be unique and
// made of characters GoogleTest accepts there.
struct WrongExpectation {
  std::string name;
  std::string sections;
  std::vector<std::string> report;  // parts the report must show

  // GoogleTest finds this by argument-dependent lookup and shows the name in its messages in place
  // of a dump of the whole struct.
  friend void PrintTo(const WrongExpectation& wrong, std::ostream* os) { *os << wrong.name; }
};

// Runner already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in testing::Test a second time.
class WrongExpectations : public Runner, public testing::WithParamInterface<WrongExpectation> {};

TEST_P(WrongExpectations, FailTheCaseAndShowTheDifference) {
  const ProcessOutcome outcome = run("# A deliberately wrong expectation.\n" + GetParam().sections);
  EXPECT_EQ(outcome.end, ProcessOutcome::End::exited);
  // Status 1 means that the case ran and did not hold; BrokenCases expects 2 for a case that could
  // not be run at all.
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  EXPECT_THAT(outcome.out, HasSubstr("FAILED: "));
  EXPECT_THAT(outcome.out, HasSubstr("# A deliberately wrong expectation.\n"));
  // Each part is looked for in the whole output by itself, so the order of the parts in the report
  // is not checked.
  for (const std::string& part : GetParam().report) EXPECT_THAT(outcome.out, HasSubstr(part));
  EXPECT_THAT(outcome.out, HasSubstr("(set E2E_KEEP=1 to keep the temporary directory)"));
  // Without E2E_KEEP the runner has to clean up after a failure too.
  EXPECT_TRUE(temp_is_empty());
}

// In the reports "-" marks what was expected and "+" what came, "$" stands at the end of a line
// that has its line feed, and a tab is shown as \t. HexFileDiffers expects 00 ff 02 where the file
// holds 00 01 02, so the first difference is at offset 1. WitnessMissesALine lists the lines in
// the wrong order: once "Serial: 1" is matched, no "Board: A" follows it. In EarlierRunDiffers the
// first run ends with status 1 where 0 is expected, so the second is not started.
INSTANTIATE_TEST_SUITE_P(
    Report, WrongExpectations,
    testing::Values(
        WrongExpectation{"StdoutDiffers",
                         "== args escaped\nout\nA\\tb \n== stdout\nA b\n",
                         {"run 1 of 1 (line 2): e2e_probe out 'A\\tb '\n",
                          "standard output differs from '== stdout' (line 5): expected 1 line",
                          "    - A b$\n", "    + A\\tb $\n"}},
        WrongExpectation{"MissingFinalLineFeed",
                         "== args\nraw\nPrompt\n== stdout\nPrompt\n",
                         {"    + Prompt   (no line feed at the end)\n"}},
        WrongExpectation{
            "StdoutNotGiven",
            "== args\nout\nchatty\n",
            {"standard output must be empty (the run has no '== stdout')", "    + chatty$\n"}},
        WrongExpectation{
            "StderrNotGiven",
            "== args\nerr\noops\n",
            {"standard error must be empty (the run has no '== stderr')", "    + oops$\n"}},
        WrongExpectation{"ExitStatus",
                         "== args\nexit\n3\n",
                         {"exit status: expected 0, but the program ended with exit status 3\n"}},
        WrongExpectation{"DeathBySignal",
                         "== args\nsignal\n15\n== exit 143\n",
                         {"exit status: expected 143, but the program was killed by signal 15"}},
        WrongExpectation{"FileDiffers",
                         "== args\nwrite\nout.txt\nwritten\n== expect-file work/out.txt\nwritten\n",
                         {"work/out.txt (line 6) differs: expected 1 line, got 1 line",
                          "    + written   (no line feed at the end)\n"}},
        WrongExpectation{"FileMissing",
                         "== expect-file work/never.txt\n",
                         {"work/never.txt (line 2): no such regular file\n"}},
        WrongExpectation{"HexFileDiffers",
                         "== hexfile work/in.bin\n00 01 02\n"
                         "== args\ncat\nin.bin\n"
                         "== stdout escaped noeol\n\\x00\\x01\\x02\n"
                         "== expect-hexfile work/in.bin\n00 ff 02\n",
                         {"work/in.bin (line 9) differs: expected 3 bytes, got 3 bytes; first "
                          "difference at offset 0x1 (1)",
                          "    - 000000  00 ff 02", "    + 000000  00 01 02"}},
        WrongExpectation{"AbsentFileExists",
                         "== args\nwrite\nstray.txt\nx\n== expect-absent work/stray.txt\n",
                         {"work/stray.txt must not exist, but there is a file\n"}},
        WrongExpectation{"DirectoryHoldsMore",
                         "== file work/cy.txt\nvid=1\n"
                         "== args\nwrite\nstray.txt\nx\n"
                         "== expect-dir-only work\ncy.txt\ncypress.bin\n",
                         {"work (line 8) holds other entries than listed:\n", "    + stray.txt\n",
                          "    - cypress.bin\n"}},
        WrongExpectation{"WitnessMissesALine",
                         "== witness printf 'Board: A\\nSerial: 1\\n'\nSerial: 1\nBoard: A\n",
                         {"witness (line 2): printf 'Board: A\\nSerial: 1\\n'\n"
                          "    printed no line 'Board: A' (after the lines listed before it)",
                          "    | Serial: 1\n"}},
        WrongExpectation{"WitnessFails",
                         "== witness echo checking; exit 4\n",
                         {"witness (line 2): echo checking; exit 4\n"
                          "    ended with exit status 4 (expected exit status 0)",
                          "    | checking\n"}},
        WrongExpectation{"WitnessComplains",
                         "== witness echo warning >&2\n",
                         {"witness (line 2): echo warning >&2\n    wrote on standard error:\n",
                          "    | warning\n"}},
        WrongExpectation{"LaterRunDiffers",
                         "== args\nwrite\nstate\n1\n"
                         "== run read it back\n== args\ncat\nstate\n== stdout noeol\n2\n",
                         {"run 2 of 2 (line 6, read it back): e2e_probe cat state\n"}},
        WrongExpectation{"EarlierRunDiffers",
                         "== args\nexit\n1\n== run\n",
                         {"run 1 of 2 (line 2)", "  (the runs after it were not run)\n"}}),
    [](const testing::TestParamInfo<WrongExpectation>& info) { return info.param.name; });

TEST_F(Runner, KeepsTheTemporaryDirectoryOfAFailureWhenAsked) {
  // The case has neither "== stdout" nor "== stderr", so both lines the probe prints are
  // unexpected and the case fails.
  const ProcessOutcome outcome = run("# Kept.\n== args\nout\nactual\nerr\nnoise\n", {"E2E_KEEP=1"});
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  EXPECT_THAT(outcome.out,
              HasSubstr("kept the temporary directory " + temp().string() + "/e2e-case-"));
  // This must stop the test: the iterator below would have no entry to give for an empty folder.
  ASSERT_FALSE(temp_is_empty());
  // One run leaves one directory, so the first entry is the right one.
  const fs::path kept = fs::directory_iterator(temp())->path();
  // read_file gives nothing for a missing file, which compares unequal to the text, so a missing
  // file fails the check and does not end the test early.
  EXPECT_EQ(read_file(kept / "run1.stdout"), "actual\n");
  EXPECT_EQ(read_file(kept / "run1.stderr"), "noise\n");
  EXPECT_TRUE(fs::is_directory(kept / "work"));
}

// The row b expects what the probe does not print.
TEST_F(Runner, RunsTheRowItIsGivenAndNamesItInTheReport) {
  // The first column names the row, and the others replace {word} and {expected} in the
  // description as well as in the sections. Row b thus has the probe print "hello" where "bye" is
  // expected.
  const std::string table =
      "# The probe says {word}.\n"
      "== table row word expected\n"
      "a  hello  hello\n"
      "b  hello  bye\n"
      "== args\nout\n{word}\n"
      "== stdout\n{expected}\n";
  const ProcessOutcome passed = run(table, {}, {"--row", "a"});
  EXPECT_EQ(passed.status, 0) << passed.out;
  EXPECT_THAT(passed.out, HasSubstr("case.case (row a) (1 run)\n"));

  // Keeping the directory makes the report name it, which lets the last check see that the row is
  // part of the directory's name.
  const ProcessOutcome failed = run(table, {"E2E_KEEP=1"}, {"--row", "b"});
  EXPECT_EQ(failed.status, 1) << failed.out;
  EXPECT_THAT(failed.out, HasSubstr("case.case (row b)\n# The probe says hello.\n"));
  EXPECT_THAT(failed.out, HasSubstr("    - bye$\n    + hello$\n"));
  EXPECT_THAT(failed.out, HasSubstr(temp().string() + "/e2e-case-b-"));
}

// A run marked Linux-only, one that would fail here, is left out whole
// where the runner is told to skip such runs, and runs where it is not.
TEST_F(Runner, SkipsTheRunsMarkedLinuxOnlyWhenAsked) {
  const std::string marked =
      "# The second run needs Linux.\n"
      "== run portable\n== args\nout\nhello\n== stdout\nhello\n"
      "== run fifo\n== linux-only a FIFO\n== file work/x\n== stdout\nnever\n";
  const ProcessOutcome skipped = run(marked, {}, {"--skip-linux-only"});
  EXPECT_EQ(skipped.status, 0) << skipped.out;
  EXPECT_THAT(skipped.out, HasSubstr("case.case (1 run; 1 Linux-only skipped)\n"));
  EXPECT_EQ(run(marked).status, 1);

  const ProcessOutcome whole =
      run("# All of it needs Linux.\n== linux-only /dev/full\n== stdout\nnever\n", {},
          {"--skip-linux-only"});
  EXPECT_EQ(whole.status, 0) << whole.out;
  EXPECT_THAT(whole.out, HasSubstr("skipped: "));
  EXPECT_THAT(whole.out, HasSubstr("case.case (Linux only: /dev/full)\n"));
}

TEST_F(Runner, StopsAProgramThatDoesNotEnd) {
  // The probe would sleep for 30 s. The limit of 1 s follows the default of 20 on the command
  // line, and the report must name 1 s, which shows that the later value counted.
  const ProcessOutcome outcome = run("# Hangs.\n== args\nsleep\n30\n", {}, {"--timeout", "1"});
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  EXPECT_THAT(outcome.out, HasSubstr("the program did not end within 1 s and was killed"));
}

// A case the runner cannot carry out. Unlike sections above, text is the whole case file with its
// description line, so the line numbers in the messages count from its start: "== exit many" is
// the fourth line of Malformed.
struct BrokenCase {
  std::string name;
  std::string text;
  std::vector<std::string> options;
  std::string message;

  friend void PrintTo(const BrokenCase& broken, std::ostream* os) { *os << broken.name; }
};

class BrokenCases : public Runner, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCases, AreErrorsOfTheirOwn) {
  const ProcessOutcome outcome = run(GetParam().text, {}, GetParam().options);
  // The status keeps a mistake in the case apart from a program that behaves wrongly, which gives
  // 1.
  EXPECT_EQ(outcome.status, 2) << outcome.out;
  EXPECT_THAT(outcome.out, HasSubstr(GetParam().message));
  // No temporary directory may stay behind, however far the runner came before it met the error.
  EXPECT_TRUE(temp_is_empty());
}

// Messages about a line of the case begin with file and line number. ClockWithoutLibfaketime and
// ProgramMissing depend on what the runner was given on its command line, and the parts checked
// for them name no line.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenCases,
    testing::Values(BrokenCase{"Malformed",
                               "# x\n== stdout\nfine\n== exit many\n",
                               {},
                               "case.case:4: error: '== exit' takes one status"},
                    BrokenCase{"MissingSnippet",
                               "# x\n== stdout\n@include farewell\n",
                               {},
                               "case.case:3: error: no snippet named 'farewell'"},
                    BrokenCase{"MissingSourceFile",
                               "# x\n== file work/cy.txt from examples/none.txt\n",
                               {},
                               "case.case:2: error: no file 'examples/none.txt' in the source "
                               "directory"},
                    BrokenCase{"TableWithoutRow",
                               "# x {word}\n== table word\nhello\n== args\nout\n{word}\n",
                               {},
                               "case.case:2: error: the case is a table: the runner's --row"},
                    BrokenCase{"RowWithoutTable",
                               "# x\n== stdout\n",
                               {"--row", "a"},
                               "case.case:1: error: the case has no '== table' to take the row"},
                    BrokenCase{"ClockWithoutLibfaketime",
                               "# x\n== clock 2000-01-01 00:00:00\n",
                               {},
                               "the run sets a clock, but the runner was given no libfaketime"},
                    BrokenCase{"ProgramMissing",
                               "# x\n== stdout\n",
                               {"--program", "/nonexistent/cardstamp"},
                               "error: cannot run /nonexistent/cardstamp"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// date is the plainest program that reads the clock; the self-test cases do
// the same with the probe, which is built with the sanitizers when the tree is.
TEST_F(Runner, FixesTheClockOfDate) {
  // GTEST_SKIP returns from the test, so date is not started when the build names no library.
  if (std::string(E2E_FAKETIME_LIBRARY).empty()) GTEST_SKIP() << "no libfaketime";
  // The format is one argument although it holds blanks, since each line under "== args" is one
  // argument. It leaves out the seconds, so the output stays the same if the clock moves on by
  // some seconds from 23:59:00 before date reads it.
  const ProcessOutcome outcome =
      run("# date under the fixed clock.\n"
          "== clock 1999-12-31 23:59:00\n"
          "== args\n"
          "+%F %H:%M %Z\n"
          "== stdout\n"
          "1999-12-31 23:59 UTC\n",
          {}, {"--program", "/bin/date", "--faketime", E2E_FAKETIME_LIBRARY});
  EXPECT_EQ(outcome.status, 0) << outcome.out;
}

}  // namespace
