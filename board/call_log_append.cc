// The POSIX side of the call log: appending a line to its file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "board/backend/board_failure.h"
#include "board/call_log.h"
#include "files/followed_links.h"

namespace {

// The log's descriptor: its links followed as the kernel would let this
// process follow them, the file at the end opened without following one more
// (planted there meanwhile); or -1 with errno set.
int open_log(const std::string& path) {
  final_name name;
  if (const std::optional<file_failure> failure = follow_links(path, name)) {
    errno = failure->error;
    return -1;
  }
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging.
  constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC;
  struct stat status {};
  // A link of /proc (/dev/stderr) leads to no name, but the kernel finds its file.
  if (!name.exists() && stat(path.c_str(), &status) == 0) return open(path.c_str(), flags, 0666);
  return open(name.path.c_str(), flags | O_NOFOLLOW, 0666);
}

}  // namespace

std::optional<std::string> append_call_log(const std::string& path, const std::string& line) {
  const int fd = open_log(path);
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
