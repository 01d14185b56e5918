// The end-to-end runner: runs one case file against a program and tells
// whether the program did exactly what the case expects.
//
//   e2e_runner --program PATH [--snippets DIR] [--source DIR]
//              [--faketime LIBRARY] [--timeout SECONDS] [--row NAME]
//              [--emulator COMMAND]... [--text-mode] [--windows-paths]
//              [--skip-linux-only] CASE
//
// --row runs the row NAME of a table case. --emulator starts the program
// through COMMAND (each one a word: Wine for cardstamp.exe); --text-mode reads
// its output as a Windows program's (tests/e2e/text_mode.h); --windows-paths
// reads the board's paths in the expected lines as Windows writes them
// (tests/e2e/windows_paths.h); --skip-linux-only leaves out the runs a case
// marks "== linux-only".
//
// Exit status 0: the case passed; 1: the program did something else (the
// report says what); 2: the case or the command line is wrong, or the case
// could not be run. With E2E_KEEP=1 in the environment a failed case's
// temporary directory is kept, and each run's outputs are saved in it.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "tests/e2e/case_file.h"
#include "tests/e2e/environment.h"
#include "tests/e2e/run_case.h"
#include "tests/e2e/sandbox.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kBroken = 2;

struct Options {
  std::string program;
  std::string snippets;
  std::string source;  // the repository, for "== file PATH from SOURCE"
  std::string faketime;
  long timeout_seconds = 60;
  std::optional<std::string> row;
  std::string case_file;
  std::vector<std::string> emulator;
  bool text_mode = false;
  bool windows_paths = false;
  bool skip_linux_only = false;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--program" && has_value) {
      options.program = argv[++i];
    } else if (argument == "--snippets" && has_value) {
      options.snippets = argv[++i];
    } else if (argument == "--source" && has_value) {
      options.source = argv[++i];
    } else if (argument == "--emulator" && has_value) {
      options.emulator.push_back(argv[++i]);
    } else if (argument == "--text-mode") {
      options.text_mode = true;
    } else if (argument == "--windows-paths") {
      options.windows_paths = true;
    } else if (argument == "--skip-linux-only") {
      options.skip_linux_only = true;
    } else if (argument == "--faketime" && has_value) {
      options.faketime = argv[++i];
    } else if (argument == "--row" && has_value) {
      options.row = argv[++i];
    } else if (argument == "--timeout" && has_value) {
      char* end = nullptr;
      options.timeout_seconds = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || options.timeout_seconds <= 0) return std::nullopt;
    } else if (!argument.starts_with("--") && options.case_file.empty()) {
      options.case_file = argument;
    } else {
      return std::nullopt;
    }
  }
  if (options.program.empty() || options.case_file.empty()) return std::nullopt;
  return options;
}

// The files below folder; none when no folder is given.
FileLoader folder_loader(const fs::path& folder) {
  return [folder](const std::string& path) -> std::optional<std::string> {
    if (folder.empty()) return std::nullopt;
    return read_file(folder / path);
  };
}

bool keep_requested() {
  const char* keep = std::getenv("E2E_KEEP");
  return keep != nullptr && *keep != '\0' && std::string(keep) != "0";
}

void save_outputs(const fs::path& temp_dir, const CaseResult& result) {
  for (size_t i = 0; i < result.outcomes.size(); ++i) {
    const std::string stem = (temp_dir / ("run" + std::to_string(i + 1))).string();
    write_file(stem + ".stdout", result.outcomes[i].out);
    write_file(stem + ".stderr", result.outcomes[i].err);
  }
}

void remove_temp_dir(const fs::path& temp_dir) {
  std::error_code error;
  fs::remove_all(temp_dir, error);
  if (error)
    std::cout << "could not remove " << temp_dir.string() << ": " << error.message() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse_options(argc, argv);
  if (!options) {
    std::cerr << "usage: " << argv[0]
              << " --program PATH [--snippets DIR] [--source DIR] [--faketime LIBRARY]"
                 " [--timeout SECONDS] [--row NAME] [--emulator COMMAND]... [--text-mode]"
                 " [--windows-paths] [--skip-linux-only] CASE\n";
    return kBroken;
  }
  const std::string& case_path = options->case_file;
  const std::string row_note = options->row ? " (row " + *options->row + ")" : "";

  Case test_case;
  try {
    const std::optional<std::string> text = read_file(case_path);
    if (!text) {
      std::cout << case_path << ": error: cannot read the case file\n";
      return kBroken;
    }
    CaseSources sources;
    sources.snippets = folder_loader(options->snippets);
    if (!options->source.empty()) sources.repository = folder_loader(options->source);
    test_case = parse_case(*text, sources, options->row);
  } catch (const CaseError& error) {
    std::cout << case_path << ":" << error.line() << ": error: " << error.what() << "\n";
    return kBroken;
  }

  RunnerSettings settings;
  settings.program = fs::absolute(options->program).string();
  settings.faketime_library = options->faketime;
  settings.emulator = options->emulator;
  settings.text_mode = options->text_mode;
  settings.windows_paths = options->windows_paths;
  settings.skip_linux_only = options->skip_linux_only;
  settings.timeout = std::chrono::seconds(options->timeout_seconds);
  for (const std::string_view name : kInheritedVariables) {
    if (const char* value = std::getenv(std::string(name).c_str())) {
      settings.inherited.emplace(name, value);
    }
  }

  fs::path temp_dir;
  CaseResult result;
  try {
    temp_dir = make_temp_dir(fs::path(case_path).stem().string() +
                             (options->row ? "-" + *options->row : ""));
    result = run_case(test_case, settings, temp_dir);
  } catch (const std::exception& error) {
    std::cout << case_path << ": error: " << error.what() << "\n";
    if (!temp_dir.empty()) remove_temp_dir(temp_dir);
    return kBroken;
  }

  const size_t runs = test_case.runs.size() - result.skipped.size();
  if (result.passed && runs == 0) {
    std::cout << "skipped: " << case_path << row_note << " (Linux only: " << result.skipped[0]
              << ")\n";
    remove_temp_dir(temp_dir);
    return kPassed;
  }
  if (result.passed) {
    std::cout << "passed: " << case_path << row_note << " (" << runs
              << (runs == 1 ? " run" : " runs");
    if (!result.skipped.empty()) {
      std::cout << "; " << result.skipped.size() << " Linux-only skipped";
    }
    std::cout << ")\n";
    remove_temp_dir(temp_dir);
    return kPassed;
  }

  std::cout << "FAILED: " << case_path << row_note << "\n";
  for (const std::string& comment : test_case.description) std::cout << "# " << comment << "\n";
  std::cout << result.report;
  if (keep_requested()) {
    save_outputs(temp_dir, result);
    std::cout << "kept the temporary directory " << temp_dir.string()
              << " (the outputs of run N are in runN.stdout and runN.stderr there)\n";
  } else {
    remove_temp_dir(temp_dir);
    std::cout << "(set E2E_KEEP=1 to keep the temporary directory)\n";
  }
  return kFailed;
}
