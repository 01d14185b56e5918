// The exit code a Windows caller reads: GetExitCodeProcess, as a program
// that starts cardstamp.exe sees it, and cmd's "if errorlevel 1", as a batch
// file tests it. Wine hands a Unix parent only the low byte, so the
// end-to-end cases cannot see what a Windows caller gets.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/test_support.h"
#include "tests/windows/built_file.h"

namespace {

// Runs command_line (quoted as CreateProcessW takes it) on an empty board
// of its own, its output dropped; the exit code, or nothing when it did not
// start.
std::optional<DWORD> exit_code_of(std::wstring command_line) {
  const temp_directory board;
  SetEnvironmentVariableW(L"KXDLL_BOARD", utf8_path(board.path()).wstring().c_str());
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nul =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process) != 0;
  CloseHandle(nul);
  SetEnvironmentVariableW(L"KXDLL_BOARD", nullptr);
  if (!started) return std::nullopt;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

std::wstring quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

struct ExitCase {
  const wchar_t* arguments;
  DWORD code;
};

class ExitCode : public testing::TestWithParam<ExitCase> {};

// -1 inside is 255 outside, as on Linux, not 4294967295 (-1 as a DWORD).
TEST_P(ExitCode, IsTheOneLinuxShows) {
  EXPECT_EQ(exit_code_of(quoted(built_file(L"cardstamp.exe")) + L" " + GetParam().arguments),
            GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExitCode,
                         testing::Values(ExitCase{L"", 0}, ExitCase{L"-dump", 0},
                                         ExitCase{L"-h", 255}, ExitCase{L"-cy nosuch.txt", 255}));

// The batch file's usual test: "if errorlevel 1" holds for a code of 1 or
// more, so a failure must not end with a negative code.
TEST(ExitCode, IsSeenByIfErrorlevelInABatchFile) {
  const auto batch_test = [](const wchar_t* arguments) {
    return exit_code_of(L"cmd.exe /s /c \"" + quoted(built_file(L"cardstamp.exe")) + L" " +
                        arguments + L" & if errorlevel 1 (exit 1) else (exit 0)\"");
  };
  EXPECT_EQ(batch_test(L"-h"), 1u);
  EXPECT_EQ(batch_test(L"-dump"), 0u);
}

}  // namespace
