// An end-to-end case: the text format described in tests/e2e/README.md,
// parsed into the runs it describes.
#ifndef CARDSTAMP_TESTS_E2E_CASE_FILE_H
#define CARDSTAMP_TESTS_E2E_CASE_FILE_H

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/case_error.h"

// A file's path is relative to the case's temporary directory; its bytes
// are exact.
struct CaseFile {
  std::string path;
  std::string bytes;
  int line = 0;  // of the section that gave it
};

// NAME=value sets a variable; no value unsets it.
struct EnvChange {
  std::string name;
  std::optional<std::string> value;
};

// A directory that must hold exactly these entries: every entry below it
// that is not a directory, and every empty directory as "name/", relative to
// it and sorted.
struct DirListing {
  std::string path;
  std::vector<std::string> entries;
  int line = 0;
};

// A command run through /bin/sh after the program; each line must appear,
// in order, as a whole line of its standard output.
struct Witness {
  std::string command;
  std::vector<std::string> lines;
  int line = 0;
};

struct Expected {
  std::string bytes;
  int line = 0;  // of its section; 0 when not given (then it must be empty)
};

struct CaseRun {
  int line = 0;  // of the section that started it
  std::string label;
  std::vector<std::string> args;  // "{T}" still unexpanded
  std::string input;
  std::vector<EnvChange> env;
  std::optional<std::string> clock;  // "YYYY-MM-DD HH:MM:SS", UTC
  bool stdout_terminal = false;      // a pseudo-terminal instead of a pipe
  bool stderr_terminal = false;
  std::string linux_only;       // why the run needs Linux itself; empty when it does not
  std::vector<CaseFile> files;  // created before the run

  Expected stdout_text;
  Expected stderr_text;
  int exit_status = 0;
  std::vector<CaseFile> expected_files;
  std::vector<CaseFile> expected_hexfiles;
  std::vector<std::string> expected_absent;
  std::vector<DirListing> expected_dirs;
  std::vector<Witness> witnesses;
};

struct Case {
  std::vector<std::string> description;  // the comment lines, without "#"
  std::vector<CaseRun> runs;
};

// The bytes of the file at a relative path in a folder, or nothing when there
// is none.
using FileLoader = std::function<std::optional<std::string>(const std::string& path)>;

// Where a case's text comes from besides the case file.
struct CaseSources {
  FileLoader snippets;    // for "@include NAME"
  FileLoader repository;  // for "== file PATH from SOURCE"; empty when not given
};

// Parses a whole case file; a table case (see case_table.h) for its row
// named row. Throws CaseError.
Case parse_case(std::string_view text, const CaseSources& sources,
                const std::optional<std::string>& row = std::nullopt);

// text with every "{T}" replaced by the case's temporary directory.
std::string expand_temp_dir(std::string_view text, std::string_view temp_dir);

// Whether text is a date and time "YYYY-MM-DD HH:MM:SS" that exists.
bool is_clock_time(std::string_view text);

#endif
