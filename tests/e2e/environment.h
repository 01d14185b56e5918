// The environment a run starts with: clean and fixed, so that nothing of the
// developer's shell leaks into what a case sees.
#ifndef CARDSTAMP_TESTS_E2E_ENVIRONMENT_H
#define CARDSTAMP_TESTS_E2E_ENVIRONMENT_H

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/case_file.h"

// The runner's own variables that runs inherit when they are set: the search
// path, and the sanitizers' options so that a sanitized build reports as its
// developer asked.
// WINEPREFIX and WINEDEBUG keep a program run through Wine in the prefix
// made beforehand, whatever HOME the case gives.
inline constexpr std::string_view kInheritedVariables[] = {
    "PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "WINEPREFIX", "WINEDEBUG"};

// A fixed UTC clock, made by preloading libfaketime.
struct FakeClock {
  std::string time;  // "YYYY-MM-DD HH:MM:SS", checked by is_clock_time
  std::string library;
};

// The seconds from 1970-01-01 00:00:00 UTC to a time "YYYY-MM-DD HH:MM:SS".
long long unix_seconds(std::string_view time);

// The whole environment of a run as sorted "NAME=value" strings: the
// inherited variables, KXDLL_BOARD={T}/board, HOME={T}/home, LANG=C, LC_ALL=C
// and TZ=UTC; then the clock's variables; then the case's changes, whose
// values have "{T}" expanded.
std::vector<std::string> run_environment(const std::map<std::string, std::string>& inherited,
                                         const std::string& temp_dir,
                                         const std::optional<FakeClock>& clock,
                                         const std::vector<EnvChange>& changes);

#endif
