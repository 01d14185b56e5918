#include "files/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "files/files.h"

namespace {

constexpr int max_temporary_tries = 100;
constexpr std::string_view temporary_suffix = ".tmp";

// The PID in a name of the form "." + base + "." + PID + "." + N + ".tmp".
std::optional<long> temporary_pid(std::string_view name, std::string_view base) {
  if (!name.starts_with('.') || !name.ends_with(temporary_suffix)) return std::nullopt;
  name.remove_prefix(1);
  name.remove_suffix(temporary_suffix.size());
  if (!name.starts_with(base) || name.size() <= base.size() || name[base.size()] != '.') {
    return std::nullopt;
  }
  name.remove_prefix(base.size() + 1);
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
  const std::string_view pid_text = name.substr(0, dot);
  const std::string_view serial_text = name.substr(dot + 1);
  long pid = 0;
  unsigned serial = 0;
  const auto pid_end = std::from_chars(pid_text.begin(), pid_text.end(), pid);
  const auto serial_end = std::from_chars(serial_text.begin(), serial_text.end(), serial);
  if (pid_end.ec != std::errc{} || pid_end.ptr != pid_text.end() || serial_end.ec != std::errc{} ||
      serial_end.ptr != serial_text.end() || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

bool process_is_gone(long pid) {
  return static_cast<pid_t>(pid) == pid && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A new empty file beside path; its descriptor, and its name in name.
int create_temporary(const std::string& path, mode_t mode, std::string& name) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < max_temporary_tries; ++attempt) {
    name = temporary_name(path, getpid(), serial++);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes a finished rename survive a crash; the file is whole either way.
void sync_directory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

std::string temporary_name(const std::string& path, long pid, unsigned serial) {
  return join_path(parent_directory(path), "." + base_name(path) + "." + std::to_string(pid) + "." +
                                               std::to_string(serial) +
                                               std::string(temporary_suffix));
}

void remove_stale_temporaries(const std::string& path) {
  const std::string directory = parent_directory(path);
  const std::string base = base_name(path);
  DIR* entries = opendir(directory.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = readdir(entries)) {
    const std::optional<long> pid = temporary_pid(entry->d_name, base);
    if (pid && process_is_gone(*pid)) unlink(join_path(directory, entry->d_name).c_str());
  }
  closedir(entries);
}

std::optional<replacement_failure> replace_file(const std::string& path,
                                                std::span<const uint8_t> bytes,
                                                std::optional<mode_t> mode) {
  remove_stale_temporaries(path);
  std::string temporary;
  const int fd = create_temporary(path, mode.value_or(0666), temporary);
  if (fd < 0) return replacement_failure{replacement_step::create, errno};

  const auto fail = [&](replacement_step step, int error) {
    unlink(temporary.c_str());
    return replacement_failure{step, error};
  };
  // The mode is set, not masked, so that a copy keeps its original's bits.
  if (!write_at(fd, bytes, 0) || (mode && fchmod(fd, *mode) != 0) || fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    return fail(replacement_step::write, error);
  }
  if (close(fd) != 0) return fail(replacement_step::write, errno);
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(replacement_step::rename, errno);
  sync_directory(parent_directory(path));
  return std::nullopt;
}
