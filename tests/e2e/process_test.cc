/*
 * Checks run_process against real programs and shell scripts, and the wording of describe_end.
 * shell() builds a request with a minimal environment and a 20 s limit; the tests then compare how
 * the child ended and what it wrote on each stream. They need a POSIX system with /bin/sh,
 * /usr/bin/env, /bin/pwd and /bin/true.
 */
#include "tests/e2e/process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <system_error>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

ProcessRequest shell(const std::string& script, std::string input = "") {
  return {{"/bin/sh", "-c", script}, {"PATH=/usr/bin:/bin"}, "/", std::move(input), 20s};
}

TEST(RunProcess, CapturesBothStreamsApartAndTheExitStatus) {
  const ProcessOutcome outcome =
      run_process(shell("printf 'out\\n'; printf 'err' >&2; printf 'more\\n'; exit 3"));
  EXPECT_EQ(outcome.end, ProcessOutcome::End::exited);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.out, "out\nmore\n");
  EXPECT_EQ(outcome.err, "err");
}

TEST(RunProcess, FeedsStandardInputAndEndsIt) {
  std::string input;
  for (int i = 0; i < 100'000; ++i) input += "line " + std::to_string(i) + "\n";
  // The input is 1088890 bytes, more than a pipe usually holds, so it only arrives if writing and
  // reading take turns. The second cat finds the input already at its end, hence the empty err.
  const ProcessOutcome outcome = run_process(shell("cat; cat >&2", input));
  EXPECT_EQ(outcome.out, input);
  EXPECT_EQ(outcome.err, "");
}

TEST(RunProcess, EmptyInputEndsAtOnce) {
  const ProcessOutcome outcome = run_process(shell("cat; echo end"));
  EXPECT_EQ(outcome.out, "end\n");
}

TEST(RunProcess, InputTheProgramDoesNotReadIsNoFailure) {
  // 1 MiB does not fit the usual pipe buffer, so part of it is still unwritten when the shell
  // exits.
  const ProcessOutcome outcome = run_process(shell("exit 0", std::string(1 << 20, 'x')));
  EXPECT_EQ(outcome.end, ProcessOutcome::End::exited);
  EXPECT_EQ(outcome.status, 0);
}

TEST(RunProcess, GivesExactlyTheEnvironmentAndDirectory) {
  const ProcessOutcome outcome =
      run_process({{"/usr/bin/env"}, {"A=1", "EMPTY="}, "/tmp", "", 20s});
  EXPECT_EQ(outcome.out, "A=1\nEMPTY=\n");
  const ProcessOutcome directory = run_process({{"/bin/pwd"}, {}, "/tmp", "", 20s});
  EXPECT_EQ(directory.out, "/tmp\n");
}

TEST(RunProcess, TellsADeathBySignal) {
  const ProcessOutcome outcome = run_process(shell("kill -TERM $$"));
  EXPECT_EQ(outcome.end, ProcessOutcome::End::signaled);
  EXPECT_EQ(outcome.status, SIGTERM);
  EXPECT_EQ(describe_end(outcome, 20s), "was killed by signal 15 (Terminated)");
}

TEST(RunProcess, KillsAProgramAtTheTimeLimit) {
  ProcessRequest request = shell("echo started; sleep 30");
  request.timeout = 1s;
  const auto start = std::chrono::steady_clock::now();
  const ProcessOutcome outcome = run_process(request);
  // Lies between the 1 s limit and the 30 s the script would sleep, with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(outcome.end, ProcessOutcome::End::timed_out);
  EXPECT_EQ(outcome.out, "started\n");
  // The limit in the text comes from the argument, not from the outcome, so one outcome can serve
  // both spellings.
  EXPECT_EQ(describe_end(outcome, 1500ms), "did not end within 1500 ms and was killed");
  EXPECT_EQ(describe_end(outcome, 60s), "did not end within 60 s and was killed");
}

TEST(RunProcess, RefusesWhatCannotStart) {
  EXPECT_THROW(run_process({{"/nonexistent/program"}, {}, "/", "", 20s}), std::system_error);
  EXPECT_THROW(run_process({{"/bin/true"}, {}, "/nonexistent/dir", "", 20s}), std::system_error);
}

TEST(DescribeEnd, NamesTheExitStatus) {
  EXPECT_EQ(describe_end({ProcessOutcome::End::exited, 255, "", ""}, 20s),
            "ended with exit status 255");
}

}  // namespace
