#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "files/files.h"
#include "files/replacement.h"

namespace {

// errno of an O_TMPFILE open on a file system (or kernel) without it.
bool unnamed_files_refused(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Keeps errno of the call that failed across the clean-up after it.
file_failure failure(file_step step, int error) { return {error, {}, step}; }

owned_handle opened(int fd) {
  if (fd < 0) return owned_handle(file_failure{errno, {}});
  return owned_handle(fd);
}

// A new empty file in folder under a fresh temporary name of name.
owned_handle create_named(int folder, const std::string& name, mode_t mode,
                          std::string& temporary) {
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    temporary = temporary_name(name);
    if (temporary.empty()) break;
    const int fd = openat(folder, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return opened(fd);
  }
  temporary.clear();
  return opened(-1);
}

// Gives the unnamed file a fresh temporary name of name in folder; 0 or the errno.
int name_unnamed(const owned_handle& file, int folder, const std::string& name,
                 std::string& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.native());
  for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
    temporary = temporary_name(name);
    if (temporary.empty()) return errno;
    // Without /proc, AT_EMPTY_PATH does the same for a process allowed it.
    if (linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT &&
         linkat(file.native(), "", folder, temporary.c_str(), AT_EMPTY_PATH) == 0)) {
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The old file's owner and group, as far as the process may give them: a
// user who may not give the owner may still give a group of theirs.
void give_owner(const owned_handle& file, const replacement_options& options) {
  if (!options.owner && !options.group) return;
  const uid_t owner = options.owner.value_or(static_cast<uid_t>(-1));
  const gid_t group = options.group.value_or(static_cast<gid_t>(-1));
  if (fchown(file.native(), owner, group) != 0) {
    (void)fchown(file.native(), static_cast<uid_t>(-1), group);
  }
}

// Makes a finished rename survive a crash; the file is whole either way.
void sync_directory(int folder) {
  const owned_handle directory = opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.is_open()) fsync(directory.native());
}

struct directory_closer {
  void operator()(DIR* entries) const { closedir(entries); }
};

}  // namespace

void remove_stale_temporaries(const file_place& place) {
  const int folder = place.folder.native();
  owned_handle listed = opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listed.is_open()) return;
  const std::unique_ptr<DIR, directory_closer> entries(fdopendir(listed.native()));
  if (!entries) return;
  listed.release();  // closedir closes it now
  while (const dirent* entry = readdir(entries.get())) {
    struct stat status {};
    if (is_temporary_of(entry->d_name, place.name) &&
        fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
}

std::optional<file_failure> replace_file(const file_place& place, std::span<const uint8_t> bytes,
                                         const replacement_options& options) {
  const int folder = place.folder.native();
  const mode_t mode = options.mode.value_or(options.new_mode);
  std::string temporary;  // the new file's name, once it has one
  owned_handle file = opened(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  const bool unnamed = file.is_open();
  if (!unnamed && unnamed_files_refused(file.failure().error)) {
    file = create_named(folder, place.name, mode, temporary);
  }
  if (!file.is_open()) return failure(file_step::open, file.failure().error);

  const auto fail = [&](file_step step, int error) {
    if (!temporary.empty()) unlinkat(folder, temporary.c_str(), 0);
    return failure(step, error);
  };
  give_owner(file, options);
  // The mode is set, not masked, so that a copy keeps its original's bits.
  if (std::optional<file_failure> written = write_at(file, bytes, 0)) {
    file.close();
    return fail(file_step::write, written->error);
  }
  if ((options.mode && fchmod(file.native(), *options.mode) != 0) || fsync(file.native()) != 0) {
    const int error = errno;
    file.close();
    return fail(file_step::write, error);
  }
  if (!unnamed) {
    if (std::optional<file_failure> closed = file.close()) {
      return fail(file_step::write, closed->error);
    }
  }
  // The unnamed file gets its name just before the rename, so that only a
  // kill between the two leaves it behind; its descriptor, which the name is
  // made from, is closed once it is in place (flushed already).
  if (unnamed) {
    if (const int error = name_unnamed(file, folder, place.name, temporary); error != 0) {
      temporary.clear();
      return fail(file_step::rename, error);
    }
  }
  if (renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) {
    return fail(file_step::rename, errno);
  }
  sync_directory(folder);
  return std::nullopt;
}
