// Running a program as a child process: its arguments, environment, working
// directory and standard input given, its standard output and standard error
// captured apart (each through a pipe, or a pseudo-terminal), with a time
// limit.
#ifndef CARDSTAMP_TESTS_E2E_PROCESS_H
#define CARDSTAMP_TESTS_E2E_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

struct ProcessRequest {
  std::vector<std::string> argv;         // argv[0] is the path of the program
  std::vector<std::string> environment;  // "NAME=value", the whole environment
  std::string directory;                 // the working directory
  std::string input;                     // standard input; then end of input
  std::chrono::milliseconds timeout{60'000};
  // A pseudo-terminal in place of the pipe, so that isatty() is true; it
  // passes the bytes unchanged (no line feed becomes CR LF).
  bool stdout_terminal = false;
  bool stderr_terminal = false;
};

struct ProcessOutcome {
  enum class End {
    exited,     // status is the exit status, 0 to 255
    signaled,   // status is the signal that ended it
    timed_out,  // killed at the time limit
    flooded,    // killed for writing more than kMaxCapturedBytes
  };
  End end = End::exited;
  int status = 0;
  std::string out;
  std::string err;
};

// The most bytes kept of each output stream; a program that writes more is
// stopped, since an endless loop would otherwise eat the memory.
inline constexpr size_t kMaxCapturedBytes = size_t{64} << 20;

// Runs the request to its end. The child gets its own process group, which
// is killed as a whole at the time limit. Throws std::system_error when the
// program cannot be started (no such file, the directory missing, ...).
ProcessOutcome run_process(const ProcessRequest& request);

// How the process ended, said of it: "ended with exit status 3", "was killed
// by signal 11 (Segmentation fault)", "did not end within 60 s and was
// killed", ...
std::string describe_end(const ProcessOutcome& outcome, std::chrono::milliseconds timeout);

#endif
