// Appending a line to the call log's file.
#include <cerrno>

#include "board/backend/board_failure.h"
#include "board/call_log.h"
#include "files/error_text.h"
#include "files/files.h"
#include "files/open_file.h"

namespace {

// What the library makes is never writable by others, whatever the umask.
constexpr mode_t log_file_mode = 0664;

}  // namespace

std::optional<std::string> append_call_log(const named_file& name, const std::string& path,
                                           const std::string& line) {
  // O_NONBLOCK: a FIFO without a reader fails at once instead of hanging.
  owned_handle log =
      open_name(name, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, log_file_mode);
  if (!log.is_open()) {
    return problem_line(path, "cannot open", log.failure().reason());
  }
  // One write of the whole line, so that lines of processes sharing a log do
  // not interleave.
  const std::ptrdiff_t written = write_some(log, line);
  int error = 0;
  if (written < 0) {
    error = errno;
  } else if (static_cast<size_t>(written) != line.size()) {
    error = EIO;  // a cut line in the log is as bad as none
  }
  const std::optional<file_failure> closed = log.close();
  if (error == 0 && closed) {
    error = closed->error;
  }
  if (error != 0) {
    return problem_line(path, "cannot write", error_text(error));
  }
  return std::nullopt;
}
