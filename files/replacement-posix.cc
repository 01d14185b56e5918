#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/files.h"
#include "files/replacement.h"

namespace {

// errno of an O_TMPFILE open on a file system (or kernel) without it.
bool unnamed_files_refused(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Keeps errno of the call that failed across the clean-up after it.
file_failure failure(file_step step, int error) { return {error, {}, step}; }

// Creates a new empty file under a fresh temporary name of path.
int create_named(const std::string& path, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    name = temporary_name(path);
    if (name.empty()) return -1;
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed file fd a fresh temporary name of path; 0 or the errno.
int name_unnamed(int fd, const std::string& path, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    name = temporary_name(path);
    if (name.empty()) return errno;
    // Without /proc, AT_EMPTY_PATH does the same for a process allowed it.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The old file's owner and group, as far as the process may give them: a
// user who may not give the owner may still give a group of theirs.
void give_owner(int fd, const replacement_options& options) {
  if (!options.owner && !options.group) return;
  const uid_t owner = options.owner.value_or(static_cast<uid_t>(-1));
  const gid_t group = options.group.value_or(static_cast<gid_t>(-1));
  if (fchown(fd, owner, group) != 0) (void)fchown(fd, static_cast<uid_t>(-1), group);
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

void remove_stale_temporaries(const std::string& path) {
  const std::string directory = parent_directory(path);
  DIR* entries = opendir(directory.c_str());
  if (entries == nullptr) return;
  const int folder = dirfd(entries);
  while (const dirent* entry = readdir(entries)) {
    struct stat status {};
    if (is_temporary_of(entry->d_name, path) &&
        fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

std::optional<file_failure> replace_file(const std::string& path, std::span<const uint8_t> bytes,
                                         const replacement_options& options) {
  const mode_t mode = options.mode.value_or(0666);
  std::string temporary;  // the new file's name, once it has one
  int fd = open(parent_directory(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  const bool unnamed = fd >= 0;
  if (!unnamed && unnamed_files_refused(errno)) fd = create_named(path, mode, temporary);
  if (fd < 0) return failure(file_step::open, errno);

  const auto fail = [&](file_step step, int error) {
    if (!temporary.empty()) unlink(temporary.c_str());
    return failure(step, error);
  };
  give_owner(fd, options);
  // The mode is set, not masked, so that a copy keeps its original's bits.
  if (std::optional<file_failure> written = write_at(fd, bytes, 0)) {
    close(fd);
    return fail(file_step::write, written->error);
  }
  if ((options.mode && fchmod(fd, *options.mode) != 0) || fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    return fail(file_step::write, error);
  }
  if (!unnamed && close(fd) != 0) return fail(file_step::write, errno);
  // The unnamed file gets its name just before the rename, so that only a
  // kill between the two leaves it behind; its descriptor, which the name is
  // made from, is closed once it is in place (flushed already).
  if (unnamed) {
    if (const int error = name_unnamed(fd, path, temporary); error != 0) {
      close(fd);
      temporary.clear();
      return fail(file_step::rename, error);
    }
  }
  const int renamed = rename(temporary.c_str(), path.c_str());
  const int error = errno;
  if (unnamed) close(fd);
  if (renamed != 0) return fail(file_step::rename, error);
  sync_directory(parent_directory(path));
  return std::nullopt;
}
