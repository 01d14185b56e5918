#include <unistd.h>

#include <csignal>

#include "app/entry.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG and is reported,
  // instead of the signal killing the run with its files half done.
  std::signal(SIGXFSZ, SIG_IGN);
  return run_program(argc, argv, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1);
}
