// Helpers for tests that need POSIX calls: files of another owner, shared
// (sticky) folders, links, and other processes. Linux only.
#ifndef CARDSTAMP_FILES_POSIX_TEST_SUPPORT_H
#define CARDSTAMP_FILES_POSIX_TEST_SUPPORT_H

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "files/file_lock.h"
#include "files/test_support.h"

// The user that tests which need another owner give their files (chown -h
// as root); such tests skip without root.
inline constexpr uid_t other_user = 4242;
#define SKIP_UNLESS_ROOT()                                    \
  if (geteuid() != 0) {                                       \
    GTEST_SKIP() << "needs root to give files another owner"; \
  }

// A folder as /tmp is: sticky and world-writable.
inline void make_shared_folder(const std::string& path) {
  std::filesystem::create_directories(path);
  chmod(path.c_str(), 01777);
}

// A symbolic link at path to target, owned by owner.
inline void plant_link(const std::string& target, const std::string& path, uid_t owner) {
  if (symlink(target.c_str(), path.c_str()) != 0 || lchown(path.c_str(), owner, owner) != 0) {
    ADD_FAILURE() << "cannot plant the link " << path;
  }
}

// What task returns when the user runs it: in a child that gives up root
// for user (and its group of the same number).
inline std::string run_as(uid_t user, const std::function<std::string()>& task) {
  int result[2];
  if (pipe(result) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(result[0]);
    const std::string text =
        setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0 ? task() : "no setuid";
    _exit(write(result[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(result[1]);
  std::string text;
  char chunk[256];
  ssize_t got = 0;
  while ((got = read(result[0], chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<size_t>(got));
  close(result[0]);
  waitpid(child, nullptr, 0);
  return text;
}

// A PID that no process has: a child that has been reaped.
inline long gone_pid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Another process that writes path: a child takes the lock of path, holds it
// a while (long enough for this process to reach for it) and runs last before
// it lets go. The constructor returns once the child holds the lock.
class child_holding_lock {
 public:
  child_holding_lock(const std::string& path, const std::function<bool()>& last) {
    int ready[2];
    if (pipe(ready) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      file_lock lock;
      const bool held = !lock.lock(place_of(path)) && write(ready[1], "x", 1) == 1;
      if (held) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      _exit(held && last() ? 0 : 1);
    }
    close(ready[1]);  // so that a child that fails ends the read
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) ADD_FAILURE() << "the child took no lock";
    close(ready[0]);
  }
  child_holding_lock(const child_holding_lock&) = delete;
  child_holding_lock& operator=(const child_holding_lock&) = delete;

  // Waits for the child: true when it held the lock and last succeeded.
  bool finished_well() const {
    int status = -1;
    return child_ > 0 && waitpid(child_, &status, 0) == child_ && status == 0;
  }

 private:
  pid_t child_ = -1;
};

#endif
