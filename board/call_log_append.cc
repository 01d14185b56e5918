// Appending a line to the call log's file.
#include <cerrno>

#include "board/backend/board_failure.h"
#include "board/call_log.h"
#include "files/error_text.h"
#include "files/files.h"
#include "files/followed_links.h"
#include "files/open_file.h"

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
  if (!name.exists() && stat(path.c_str(), &status) == 0) return open_file(path, flags);
  return open_file(name.path, flags | O_NOFOLLOW);
}

}  // namespace

std::optional<std::string> append_call_log(const std::string& path, const std::string& line) {
  const int fd = open_log(path);
  if (fd < 0) {
    return problem_line(path, "cannot open", error_text(errno));
  }
  // One write of the whole line, so that lines of processes sharing a log do
  // not interleave.
  const std::ptrdiff_t written = write_some(fd, line);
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
    return problem_line(path, "cannot write", error_text(error));
  }
  return std::nullopt;
}
