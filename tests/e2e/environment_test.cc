/*
 * Checks the complete list of variables a run receives, so that one leaking in from the
 * developer's shell fails a test just as a missing one does. The expected lists are in name order
 * because the variables are gathered in a sorted map.
 */
#include "tests/e2e/environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// PATH and UBSAN_OPTIONS are on the inherited list and pass through. HOME, LANG and KXDLL_BOARD
// must be replaced by the fixed values, and XDG_STATE_HOME must vanish.
const std::map<std::string, std::string> kDeveloperShell = {
    {"PATH", "/usr/bin:/bin"},
    {"HOME", "/root"},
    {"XDG_STATE_HOME", "/root/.state"},
    {"LANG", "de_DE.UTF-8"},
    {"UBSAN_OPTIONS", "print_stacktrace=1"},
    {"KXDLL_BOARD", "/dev/real-board"},
};

TEST(RunEnvironment, IsCleanAndFixed) {
  EXPECT_THAT(
      run_environment(kDeveloperShell, "/tmp/e2e-x", std::nullopt, {}),
      ElementsAre("HOME=/tmp/e2e-x/home", "KXDLL_BOARD=/tmp/e2e-x/board", "LANG=C", "LC_ALL=C",
                  "PATH=/usr/bin:/bin", "TZ=UTC", "UBSAN_OPTIONS=print_stacktrace=1"));
}

// With no sanitizer options inherited, the added ones must start without a colon.
TEST(RunEnvironment, AFakeClockPreloadsLibfaketime) {
  const FakeClock clock{"2024-02-29 23:59:00", "/usr/lib/faketime/libfaketime.so.1"};
  EXPECT_THAT(
      run_environment({}, "/t", clock, {}),
      ElementsAre("ASAN_OPTIONS=verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1",
                  "FAKETIME=@1709251140", "FAKETIME_DONT_FAKE_MONOTONIC=1", "FAKETIME_FMT=%s",
                  "HOME=/t/home", "KXDLL_BOARD=/t/board", "LANG=C", "LC_ALL=C",
                  "LD_PRELOAD=/usr/lib/faketime/libfaketime.so.1", "TZ=UTC"));
}

// The clock's library is joined on after the case's changes; set any earlier, it would be
// overwritten by the case's LD_PRELOAD.
TEST(RunEnvironment, AFakeClockGoesBeforeTheCasesOwnPreload) {
  const FakeClock clock{"2000-01-01 00:00:00", "libfaketime.so.1"};
  const std::vector<std::string> environment =
      run_environment({}, "/t", clock, {{"LD_PRELOAD", "libfake.so"}});
  EXPECT_THAT(environment, testing::Contains("LD_PRELOAD=libfaketime.so.1 libfake.so"));
}

TEST(RunEnvironment, AFakeClockKeepsTheDevelopersSanitizerOptions) {
  const FakeClock clock{"2000-01-01 00:00:00", "libfaketime.so.1"};
  const std::vector<std::string> environment =
      run_environment({{"ASAN_OPTIONS", "detect_leaks=0"}}, "/t", clock, {});
  EXPECT_EQ(environment.front(),
            "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0:"
            "allocator_release_to_os_interval_ms=-1");
}

TEST(UnixSeconds, CountsFromTheEpochInUtc) {
  EXPECT_EQ(unix_seconds("1970-01-01 00:00:00"), 0);
  EXPECT_EQ(unix_seconds("1996-01-01 00:00:00"), 820454400);
  EXPECT_EQ(unix_seconds("2024-02-29 23:59:00"), 1709251140);
  // A moment before the epoch counts backwards: the day gives -86400 and its time 86399, which
  // makes -1.
  EXPECT_EQ(unix_seconds("1969-12-31 23:59:59"), -1);
}

// An empty value keeps the variable and sets it to nothing, whereas nullopt removes it, even a
// fixed one such as TZ. Removing a name that was not set has no effect.
TEST(RunEnvironment, TheCaseChangesComeLast) {
  const std::vector<EnvChange> changes = {
      {"KXDLL_BOARD", ""}, {"XDG_STATE_HOME", "{T}/state"}, {"TZ", std::nullopt},
      {"LANG", "de_DE"},   {"NEVER_SET", std::nullopt},
  };
  EXPECT_THAT(run_environment({}, "/t", std::nullopt, changes),
              ElementsAre("HOME=/t/home", "KXDLL_BOARD=", "LANG=de_DE", "LC_ALL=C",
                          "XDG_STATE_HOME=/t/state"));
}

}  // namespace
