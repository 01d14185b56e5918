#include <string>
#include <vector>

#include "app/console.h"
#include "app/entry.h"
#include "files/windows_api.h"
#include "text/console_output.h"

namespace {

// Windows hands a caller the whole int, where a POSIX system keeps its low
// byte: -1 would reach a batch file as -1, which "if errorlevel 1" takes for
// success. The low byte gives Windows callers the codes Linux shows: 255
// for -1, 1 for 1.
int exit_code_for_windows(int status) { return status & 0xFF; }

}  // namespace

// The command line as Windows has it, in UTF-16, so that every name reaches
// its file; inside, texts are UTF-8 as on Linux. Standard output and error
// stay in text mode: their lines end in CR LF; on a console they are written
// as UTF-16 (app/console.h).
int wmain(int argc, wchar_t** wide_argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(utf8_text(wide_argv[i]));
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const console_streams console;
  return exit_code_for_windows(run_program(argc, argv.data(),
                                           is_console(GetStdHandle(STD_OUTPUT_HANDLE)),
                                           is_console(GetStdHandle(STD_ERROR_HANDLE))));
}
