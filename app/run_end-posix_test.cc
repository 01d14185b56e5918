// How a run ends, each ending in a child of its own (fork) whose standard
// output is /dev/null or /dev/full: Linux only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/run_end.h"
#include "files/test_support.h"

namespace {

struct Ending {
  int status;
  std::string err;
};

// end_run(run) in a child whose standard output goes to stdout_path.
Ending end_in_child(const std::function<int()>& run, const char* stdout_path) {
  const temp_directory temp;
  const std::string err_path = temp.file("err");
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
      _exit(99);
    }
    _exit(end_run(run) & 0xFF);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), temp.read("err")};
}

struct EndCase {
  const char* what;
  std::function<int()> run;
  const char* stdout_path;
  int status;
  const char* err;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }

class EndRun : public testing::TestWithParam<EndCase> {};

TEST_P(EndRun, EndsWithAStatusAndAtMostOneLine) {
  const Ending ending = end_in_child(GetParam().run, GetParam().stdout_path);
  EXPECT_EQ(ending.status, GetParam().status);
  EXPECT_EQ(ending.err, GetParam().err);
}

int print_and_return(int status) {
  std::cout << "Success" << std::endl;
  return status;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EndRun,
    testing::Values(
        EndCase{"a run that ends well", [] { return print_and_return(0); }, "/dev/null", 0, ""},
        EndCase{"a refused run", [] { return print_and_return(-1); }, "/dev/null", 255, ""},
        EndCase{"lost output", [] { return print_and_return(0); }, "/dev/full", 255,
                "cardstamp: write error: No space left on device\n"},
        EndCase{"lost output from printf",
                [] {
                  std::printf("Success\n");
                  return 0;
                },
                "/dev/full", 255, "cardstamp: write error: No space left on device\n"},
        EndCase{"no memory", []() -> int { throw std::bad_alloc(); }, "/dev/null", 255,
                "cardstamp: out of memory\n"},
        EndCase{"an error of the code", []() -> int { throw std::logic_error("no such step"); },
                "/dev/null", 255, "cardstamp: no such step\n"},
        EndCase{"anything else thrown", []() -> int { throw 7; }, "/dev/null", 255,
                "cardstamp: unexpected error\n"},
        EndCase{"the C++ library giving up", []() -> int { std::terminate(); }, "/dev/null", 255,
                "cardstamp: out of memory\n"}));

}  // namespace
