/*
 * Compares what one program run left behind with what its case expects and gives back a text for
 * each mismatch; an empty list means that the run passed. check_run calls the checks in order, for
 * the exit, both output streams, the files and the witness commands, and all append to the same
 * failures vector, so one mismatch does not hide the next. Witnesses must come last: they run
 * commands, which could otherwise change the directory before its files are checked.
 */
#include "tests/e2e/checks.h"

#include <algorithm>

#include "tests/e2e/compare.h"
#include "tests/e2e/escapes.h"
#include "tests/e2e/sandbox.h"

namespace fs = std::filesystem;

namespace {

// A last line without a line feed gets one, and empty text stays empty. At such a line end is
// npos, and substr cuts the oversized count to what is left.
std::string indent(const std::string& text) {
  std::string indented;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    indented += "    " + text.substr(start, end - start) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return indented;
}

// A title followed by a report whose first line continues the title.
std::string titled(const std::string& title, const std::string& report) {
  // With the title 'X: ', a report of 'first' and 'rest' on two lines becomes 'X: first' and, four
  // blanks in, 'rest'.
  const size_t end = report.find('\n');
  return title + report.substr(0, end + 1) + indent(report.substr(end + 1));
}

std::string at_line(int line) { return " (line " + std::to_string(line) + ")"; }

// Output shown as it is, a line at a time, in the escape notation.
std::string shown_lines(const std::string& text) {
  constexpr size_t kMaxLines = 100;
  std::string shown;
  size_t start = 0;
  size_t count = 0;
  while (start < text.size()) {
    // Exactly 100 lines are shown in full; from the 101st on, '...' stands for the rest.
    if (count++ == kMaxLines) return shown + "    | ...\n";
    const size_t end = text.find('\n', start);
    shown +=
        "    | " + visible(text.substr(start, end == std::string::npos ? end : end - start)) + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return shown;
}

void check_stream(const char* stream, const char* section, const Expected& expected,
                  const std::string& actual, std::vector<std::string>& failures) {
  const std::optional<std::string> diff = compare_text(expected.bytes, actual);
  if (!diff) return;
  const std::string title =
      expected.line > 0
          ? std::string(stream) + " differs from '== " + section + "'" + at_line(expected.line) +
                ": "
          : std::string(stream) + " must be empty (the run has no '== " + section + "'): ";
  failures.push_back(titled(title, *diff));
}

void check_end(const CaseRun& run, const ProcessOutcome& outcome, std::chrono::milliseconds timeout,
               std::vector<std::string>& failures) {
  // The status counts only if the program ended by exiting; another end is a failure even when the
  // numbers agree.
  if (outcome.end == ProcessOutcome::End::exited && outcome.status == run.exit_status) return;
  failures.push_back("exit status: expected " + std::to_string(run.exit_status) +
                     ", but the program " + describe_end(outcome, timeout) + "\n");
}

void check_files(const CaseRun& run, const fs::path& temp_dir, std::vector<std::string>& failures) {
  // One pass for text files and one for hex files; they differ in the list and in how the bytes
  // are compared.
  for (const bool hex : {false, true}) {
    for (const CaseFile& file : hex ? run.expected_hexfiles : run.expected_files) {
      const std::optional<std::string> bytes = read_file(temp_dir / file.path);
      if (!bytes) {
        failures.push_back(file.path + at_line(file.line) + ": no such regular file\n");
        continue;
      }
      const std::optional<std::string> diff =
          hex ? compare_bytes(file.bytes, *bytes) : compare_text(file.bytes, *bytes);
      if (diff) failures.push_back(titled(file.path + at_line(file.line) + " differs: ", *diff));
    }
  }
  for (const std::string& path : run.expected_absent) {
    std::error_code error;
    // Does not follow links, so a dangling link still counts as existing. The error code keeps a
    // failed lookup from throwing; a missing path just has the status 'not found'.
    const fs::file_status status = fs::symlink_status(temp_dir / path, error);
    if (fs::exists(status)) {
      failures.push_back(path + " must not exist, but there is " +
                         (fs::is_directory(status) ? "a directory" : "a file") + "\n");
    }
  }
  for (const DirListing& listing : run.expected_dirs) {
    const fs::path dir = temp_dir / listing.path;
    std::error_code error;
    // A link to a directory does not pass for one, as symlink_status looks at the link itself.
    if (!fs::is_directory(fs::symlink_status(dir, error))) {
      failures.push_back(listing.path + at_line(listing.line) + ": no such directory\n");
      continue;
    }
    const std::vector<std::string> present = list_tree(dir);
    std::vector<std::string> unexpected;
    std::vector<std::string> missing;
    // Both ranges must be sorted alike: the parser sorts the entries, and list_tree has to return
    // the same order. What only present holds is unexpected, what only the listing holds is
    // missing.
    std::set_difference(present.begin(), present.end(), listing.entries.begin(),
                        listing.entries.end(), std::back_inserter(unexpected));
    std::set_difference(listing.entries.begin(), listing.entries.end(), present.begin(),
                        present.end(), std::back_inserter(missing));
    if (unexpected.empty() && missing.empty()) continue;
    std::string failure =
        listing.path + at_line(listing.line) + " holds other entries than listed:\n";
    for (const std::string& entry : unexpected) failure += "    + " + visible(entry) + "\n";
    for (const std::string& entry : missing) failure += "    - " + visible(entry) + "\n";
    failures.push_back(failure);
  }
}

std::string_view trim(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The first expected line that does not appear, after the lines before it,
// as a whole line (blanks around it aside) of output; nothing if all do.
std::optional<std::string> first_missing_line(const std::vector<std::string>& expected,
                                              std::string_view output) {
  // One pass over the output: a line is used up by at most one expected line, and lines that do
  // not match are skipped. For expected A, B and output B, A the first line is skipped, A matches,
  // and B is reported missing.
  auto next = expected.begin();
  while (next != expected.end() && !output.empty()) {
    const size_t end = output.find('\n');
    if (trim(output.substr(0, end)) == *next) ++next;
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
  }
  if (next == expected.end()) return std::nullopt;
  return *next;
}

void check_witnesses(const CaseRun& run, const fs::path& temp_dir,
                     std::chrono::milliseconds timeout, const WitnessRunner& witness,
                     std::vector<std::string>& failures) {
  for (const Witness& check : run.witnesses) {
    const std::string command = expand_temp_dir(check.command, temp_dir.string());
    const ProcessOutcome outcome = witness(command);
    const std::string title = "witness" + at_line(check.line) + ": " + command + "\n";
    // A failure ends this witness only; the next one still runs.
    if (outcome.end != ProcessOutcome::End::exited || outcome.status != 0) {
      failures.push_back(title + "    " + describe_end(outcome, timeout) +
                         " (expected exit status 0); standard output:\n" +
                         shown_lines(outcome.out) + "    standard error:\n" +
                         shown_lines(outcome.err));
      continue;
    }
    // Standard error must be empty even with status 0.
    if (!outcome.err.empty()) {
      failures.push_back(title + "    wrote on standard error:\n" + shown_lines(outcome.err));
      continue;
    }
    if (const std::optional<std::string> missing = first_missing_line(check.lines, outcome.out)) {
      failures.push_back(title + "    printed no line '" + visible(*missing) +
                         "' (after the lines listed before it); its standard output:\n" +
                         shown_lines(outcome.out));
    }
  }
}

}  // namespace

std::vector<std::string> check_run(const CaseRun& run, const ProcessOutcome& outcome,
                                   std::chrono::milliseconds timeout, const fs::path& temp_dir,
                                   const WitnessRunner& witness) {
  std::vector<std::string> failures;
  check_end(run, outcome, timeout, failures);
  check_stream("standard output", "stdout", run.stdout_text, outcome.out, failures);
  check_stream("standard error", "stderr", run.stderr_text, outcome.err, failures);
  check_files(run, temp_dir, failures);
  check_witnesses(run, temp_dir, timeout, witness, failures);
  return failures;
}
