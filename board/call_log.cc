#include "board/call_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::string call_log_line(kx_operation operation, std::initializer_list<int32_t> arguments) {
  std::string line(kx_operation_name(operation));
  for (const int32_t argument : arguments) {
    line += ' ';
    line += std::to_string(argument);
  }
  line += '\n';
  return line;
}

void append_call_log(const std::string& path, const std::string& line) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    return;
  }
  // One write of the whole line, so that lines of processes sharing a log do
  // not interleave.
  while (write(fd, line.data(), line.size()) < 0 && errno == EINTR) {
  }
  close(fd);
}
