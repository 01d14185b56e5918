// Running every run of a case in its temporary directory and telling what
// went differently.
#ifndef CARDSTAMP_TESTS_E2E_RUN_CASE_H
#define CARDSTAMP_TESTS_E2E_RUN_CASE_H

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/case_file.h"
#include "tests/e2e/process.h"

struct RunnerSettings {
  std::string program;  // an absolute path
  // Started in front of the program (a Windows program's Wine), when given.
  std::vector<std::string> emulator;
  // The program writes standard output and standard error in text mode, as
  // Windows programs do (tests/e2e/text_mode.h).
  bool text_mode = false;
  // The program's board library joins paths with '\', as on Windows: the
  // expected lines name the board's files so (tests/e2e/windows_paths.h).
  bool windows_paths = false;
  // The system is not Linux: runs marked Linux-only are skipped.
  bool skip_linux_only = false;
  std::string faketime_library;  // empty when there is none
  std::chrono::milliseconds timeout{60'000};
  std::map<std::string, std::string> inherited;  // the runner's own variables
};

struct CaseResult {
  bool passed = true;
  std::string report;                    // for a failure: the failing run and what differs
  std::vector<ProcessOutcome> outcomes;  // of the runs that ran, in order
  std::vector<std::string> skipped;      // the reasons of the runs skipped, in order
};

// Creates work/ in temp_dir, then for each run its files, the run itself and
// the checks; a Linux-only run is left out whole where the settings skip it. Stops after the first
// run that differs, since later runs build on it. Throws std::runtime_error when the case cannot be
// run at all (the program cannot start, a file cannot be written, a clock without libfaketime).
CaseResult run_case(const Case& test_case, const RunnerSettings& settings,
                    const std::filesystem::path& temp_dir);

#endif
