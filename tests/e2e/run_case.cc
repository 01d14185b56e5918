#include "tests/e2e/run_case.h"

#include <stdexcept>

#include "tests/e2e/checks.h"
#include "tests/e2e/environment.h"
#include "tests/e2e/escapes.h"
#include "tests/e2e/sandbox.h"
#include "tests/e2e/text_mode.h"
#include "tests/e2e/windows_paths.h"

namespace fs = std::filesystem;

namespace {

std::string command_line(const std::string& program, const std::vector<std::string>& args) {
  std::string line = fs::path(program).filename().string();
  for (const std::string& argument : args) {
    line += ' ';
    line += quote_argument(argument);
  }
  return line;
}

// The run's KXDLL_BOARD, or "" when it has none.
std::string board_directory(const std::vector<std::string>& environment) {
  constexpr std::string_view variable = "KXDLL_BOARD=";
  for (const std::string& entry : environment) {
    if (entry.starts_with(variable)) return entry.substr(variable.size());
  }
  return {};
}

}  // namespace

CaseResult run_case(const Case& test_case, const RunnerSettings& settings,
                    const fs::path& temp_dir) {
  for (const CaseRun& run : test_case.runs) {
    if (run.clock && settings.faketime_library.empty()) {
      throw std::runtime_error("line " + std::to_string(run.line) +
                               ": the run sets a clock, but the runner was given no libfaketime "
                               "(install the faketime package and configure again)");
    }
  }

  const std::string temp = temp_dir.string();
  const fs::path work = temp_dir / "work";
  fs::create_directories(work);
  const std::vector<std::string> witness_environment =
      run_environment(settings.inherited, temp, std::nullopt, {});
  const WitnessRunner witness = [&](const std::string& command) {
    return run_process(
        {{"/bin/sh", "-c", command}, witness_environment, work.string(), "", settings.timeout});
  };

  CaseResult result;
  for (size_t index = 0; index < test_case.runs.size(); ++index) {
    const CaseRun& run = test_case.runs[index];
    if (settings.skip_linux_only && !run.linux_only.empty()) {
      result.skipped.push_back(run.linux_only);
      continue;
    }
    for (const CaseFile& file : run.files) write_file(temp_dir / file.path, file.bytes);

    std::vector<std::string> argv{settings.program};
    for (const std::string& argument : run.args) argv.push_back(expand_temp_dir(argument, temp));
    std::vector<std::string> command = settings.emulator;
    command.insert(command.end(), argv.begin(), argv.end());
    std::optional<FakeClock> clock;
    if (run.clock) clock = FakeClock{*run.clock, settings.faketime_library};
    const std::vector<std::string> environment = run_environment(
        settings.inherited, temp, clock, settings.text_mode ? with_console_locale(run) : run.env);
    ProcessOutcome outcome =
        run_process({command, environment, work.string(), run.input, settings.timeout,
                     run.stdout_terminal, run.stderr_terminal});
    CaseRun expected = run;
    if (settings.windows_paths) {
      const std::string board = board_directory(environment);
      for (Expected* text : {&expected.stdout_text, &expected.stderr_text}) {
        text->bytes = with_windows_joins(text->bytes, board);
      }
    }
    std::vector<std::string> failures;
    if (settings.text_mode) failures = read_text_mode(expected, outcome, temp_dir);
    result.outcomes.push_back(outcome);

    const std::vector<std::string> checked =
        check_run(expected, outcome, settings.timeout, temp_dir, witness);
    failures.insert(failures.end(), checked.begin(), checked.end());
    if (failures.empty()) continue;

    result.passed = false;
    result.report = "run " + std::to_string(index + 1) + " of " +
                    std::to_string(test_case.runs.size()) + " (line " + std::to_string(run.line) +
                    (run.label.empty() ? "" : ", " + run.label) +
                    "): " + command_line(settings.program, {argv.begin() + 1, argv.end()}) + "\n";
    for (const std::string& failure : failures) result.report += "  " + failure;
    if (index + 1 < test_case.runs.size()) {
      result.report += "  (the runs after it were not run)\n";
    }
    break;
  }
  return result;
}
