// Helpers for tests that work on files: a temporary directory that is
// removed with its contents, and recognisable bytes.
#ifndef CARDSTAMP_FILES_TEST_SUPPORT_H
#define CARDSTAMP_FILES_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files/file_lock.h"

// A fresh directory under the temporary directory, removed with its contents.
class temp_directory {
 public:
  temp_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxdll-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
    }
    path_ = pattern;
  }
  ~temp_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  temp_directory(const temp_directory&) = delete;
  temp_directory& operator=(const temp_directory&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view relative) const { return path_ + "/" + std::string(relative); }

  // Writes a file below the directory, making its folders.
  void write(std::string_view relative, std::string_view contents) const {
    const std::filesystem::path target = file(relative);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  void write(std::string_view relative, const std::vector<uint8_t>& bytes) const {
    write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  std::string read(std::string_view relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<uint8_t> read_bytes(std::string_view relative) const {
    const std::string text = read(relative);
    return {text.begin(), text.end()};
  }

  bool exists(std::string_view relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(file(relative)));
  }

  // The names in a folder below the directory ("" for the directory itself), sorted.
  std::vector<std::string> entries(std::string_view relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file(relative))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// size bytes counting up from first (wrapping): easy to tell apart in a diff.
inline std::vector<uint8_t> counting_bytes(size_t size, uint8_t first = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(first + i);
  }
  return bytes;
}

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
      const bool held = !lock.lock(path) && write(ready[1], "x", 1) == 1;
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
