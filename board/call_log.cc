#include "board/call_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "board/problem.h"

std::string call_log_line(kx_operation operation, std::initializer_list<int32_t> arguments) {
  std::string line(kx_operation_name(operation));
  for (const int32_t argument : arguments) {
    line += ' ';
    line += std::to_string(argument);
  }
  line += '\n';
  return line;
}

std::optional<std::string> append_call_log(const std::string& path, const std::string& line) {
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    return problem_line(path, "cannot open", std::strerror(errno));
  }
  // One write of the whole line, so that lines of processes sharing a log do
  // not interleave.
  ssize_t written = 0;
  while ((written = write(fd, line.data(), line.size())) < 0 && errno == EINTR) {
  }
  int error = 0;
  if (written < 0) {
    error = errno;
  } else if (static_cast<size_t>(written) != line.size()) {
    error = EIO;  // a cut line in the log is as bad as none
  }
  if (close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error != 0) {
    return problem_line(path, "cannot write", std::strerror(error));
  }
  return std::nullopt;
}
