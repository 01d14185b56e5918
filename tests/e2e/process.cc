/*
 * Runs a program in a forked child and collects its output and how it ended. run_process opens the
 * pipes and forks; child() wires them to descriptors 0 to 2 and executes the program, and a
 * separate report pipe tells the parent whether that worked. The parent then serves the input and
 * both outputs from one poll loop until the outputs end, the time runs out or a stream grows too
 * large, and last reaps the child. It must close its copies of the child's ends right after the
 * fork, or the streams would not end.
 */
#include "tests/e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

[[noreturn]] void throw_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }

  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The child writes into write and the runner reads from read: a pipe, or a
// pseudo-terminal's two sides. Once the child has closed the terminal's side,
// reading the other one fails with EIO, which ends the stream as a pipe's end
// of file does.
struct Pipe {
  Descriptor read;
  Descriptor write;

  explicit Pipe(bool terminal = false) {
    if (terminal) {
      open_terminal();
      return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw_errno("pipe");
    read.reset(fds[0]);
    write.reset(fds[1]);
  }

 private:
  void open_terminal() {
    read.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!read.open() || grantpt(read.get()) != 0 || unlockpt(read.get()) != 0) {
      throw_errno("posix_openpt");
    }
    char name[128];
    if (ptsname_r(read.get(), name, sizeof name) != 0) throw_errno("ptsname");
    // O_NOCTTY: the terminal never becomes the runner's or the child's own.
    write.reset(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!write.open()) throw_errno(std::string("cannot open ") + name);
    termios settings{};
    if (tcgetattr(write.get(), &settings) != 0) throw_errno("tcgetattr");
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(write.get(), TCSANOW, &settings) != 0) throw_errno("tcsetattr");
  }
};

// Writing into the pipe of a child that stopped reading must fail with EPIPE
// rather than kill the runner; the child gets the default action back.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &saved_, nullptr); }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction saved_ {};
};

// The pointers borrow from strings, which must outlive them unchanged; the null pointer at the end
// is what execve takes as the end of the list.
std::vector<char*> c_strings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// What the child reports through the exec pipe when it cannot start.
struct StartFailure {
  int stage;  // 0 entering the directory, 1 executing the program
  int error;
};

// Runs between fork and exec and does not return: it ends in execve or in _exit, which skips the
// runner's exit handlers and buffered output.
[[noreturn]] void child(const ProcessRequest& request, char* const* argv, char* const* envp,
                        const Pipe& input, const Pipe& out, const Pipe& err, const Pipe& report) {
  setpgid(0, 0);
  signal(SIGPIPE, SIG_DFL);
  // A blocked signal would stay blocked across execve, so the child starts with an empty mask.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // dup2 leaves close-on-exec off on the copies, so the program keeps 0 to 2 while execve closes
  // the pipes' own descriptors.
  if (dup2(input.read.get(), 0) < 0 || dup2(out.write.get(), 1) < 0 ||
      dup2(err.write.get(), 2) < 0) {
    _exit(127);
  }
  StartFailure failure{0, 0};
  if (chdir(request.directory.c_str()) == 0) {
    execve(argv[0], argv, envp);
    failure.stage = 1;
  }
  failure.error = errno;
  [[maybe_unused]] const ssize_t written = write(report.write.get(), &failure, sizeof failure);
  _exit(127);
}

ssize_t retry(auto operation) {
  ssize_t result;
  do {
    result = operation();
  } while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace

ProcessOutcome run_process(const ProcessRequest& request) {
  const std::vector<char*> argv = c_strings(request.argv);
  const std::vector<char*> envp = c_strings(request.environment);
  IgnoreBrokenPipe ignore_broken_pipe;
  Pipe input, out(request.stdout_terminal), err(request.stderr_terminal), report;

  const pid_t pid = fork();
  if (pid < 0) throw_errno("fork");
  if (pid == 0) child(request, argv.data(), envp.data(), input, out, err, report);
  setpgid(pid, pid);  // also here, so that a kill at the time limit cannot miss the group
  input.read.close();
  out.write.close();
  err.write.close();
  report.write.close();

  StartFailure failure{};
  // The report pipe is close-on-exec: a successful execve closes its last write end and the read
  // gives 0 bytes, while a failed start gives a whole StartFailure.
  const ssize_t reported = retry([&] { return read(report.read.get(), &failure, sizeof failure); });
  if (reported == static_cast<ssize_t>(sizeof failure)) {
    int ignored;
    waitpid(pid, &ignored, 0);
    // Set after waitpid, which may change errno; throw_errno reads it.
    errno = failure.error;
    throw_errno(failure.stage == 0 ? "cannot enter " + request.directory
                                   : "cannot run " + request.argv[0]);
  }

  ProcessOutcome outcome;
  size_t written = 0;
  if (request.input.empty()) {
    input.write.close();
  } else {
    // poll only promises room for some bytes. A blocking write of a long input could wait for the
    // child to read while the child waits for its output to be drained.
    fcntl(input.write.get(), F_SETFL, O_NONBLOCK);
  }
  const auto deadline = std::chrono::steady_clock::now() + request.timeout;
  bool killed = false;

  while (out.read.open() || err.read.open()) {
    // Recomputed each round from a fixed deadline, so steady output does not extend the limit.
    // Less than 1 ms left rounds down to 0 and counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(-pid, SIGKILL);
      outcome.end = ProcessOutcome::End::timed_out;
      killed = true;
      break;
    }
    pollfd fds[3];
    nfds_t count = 0;
    auto watch = [&](const Descriptor& fd, short events) {
      if (fd.open()) fds[count++] = {fd.get(), events, 0};
    };
    watch(out.read, POLLIN);
    watch(err.read, POLLIN);
    watch(input.write, POLLOUT);
    // The cap keeps the value within int; a longer limit just takes more rounds.
    if (poll(fds, count, static_cast<int>(std::min<long long>(left.count(), 1'000'000))) < 0) {
      if (errno == EINTR) continue;
      throw_errno("poll");
    }
    for (nfds_t i = 0; i < count; ++i) {
      // revents can also hold POLLHUP or POLLERR, which were not asked for; the read or write
      // below then meets the end or the error.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == input.write.get()) {
        const ssize_t n = retry([&] {
          return write(input.write.get(), request.input.data() + written,
                       request.input.size() - written);
        });
        if (n > 0) written += static_cast<size_t>(n);
        // EAGAIN leaves the input open for the next round. Other errors, such as EPIPE from a
        // child that stopped reading, drop the rest of the input without failing the run.
        if ((n < 0 && errno != EAGAIN) || written == request.input.size()) input.write.close();
        continue;
      }
      const bool is_out = fds[i].fd == out.read.get();
      std::string& sink = is_out ? outcome.out : outcome.err;
      char buffer[65536];
      const ssize_t n = retry([&] { return read(fds[i].fd, buffer, sizeof buffer); });
      if (n <= 0) {
        (is_out ? out.read : err.read).close();
        continue;
      }
      sink.append(buffer, static_cast<size_t>(n));
      if (sink.size() > kMaxCapturedBytes) {
        kill(-pid, SIGKILL);
        outcome.end = ProcessOutcome::End::flooded;
        killed = true;
      }
    }
    if (killed) break;
  }

  int status = 0;
  // Also needed after a kill, to reap the child; in that case end already says why and status
  // stays 0.
  if (waitpid(pid, &status, 0) < 0) throw_errno("waitpid");
  if (!killed) {
    if (WIFEXITED(status)) {
      outcome.end = ProcessOutcome::End::exited;
      outcome.status = WEXITSTATUS(status);
    } else {
      // Without WUNTRACED waitpid reports only ended children, so one that did not exit was ended
      // by a signal.
      outcome.end = ProcessOutcome::End::signaled;
      outcome.status = WTERMSIG(status);
    }
  }
  return outcome;
}

std::string describe_end(const ProcessOutcome& outcome, std::chrono::milliseconds timeout) {
  switch (outcome.end) {
    case ProcessOutcome::End::exited:
      return "ended with exit status " + std::to_string(outcome.status);
    case ProcessOutcome::End::signaled:
      return "was killed by signal " + std::to_string(outcome.status) + " (" +
             strsignal(outcome.status) + ")";
    case ProcessOutcome::End::timed_out:
      return "did not end within " +
             (timeout.count() % 1000 == 0 ? std::to_string(timeout.count() / 1000) + " s"
                                          : std::to_string(timeout.count()) + " ms") +
             " and was killed";
    case ProcessOutcome::End::flooded:
      return "wrote more than " + std::to_string(kMaxCapturedBytes >> 20) +
             " MiB on one stream and was killed";
  }
  return {};
}
