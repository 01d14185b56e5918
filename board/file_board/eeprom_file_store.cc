#include "board/file_board/eeprom_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "board/backend/problem.h"
#include "board/file_board/board_directory_made.h"
#include "board/file_board/image_file.h"
#include "files/checked_open.h"
#include "files/destination.h"
#include "files/file_lock.h"
#include "files/files.h"
#include "files/replacement.h"

namespace {

constexpr const char* cannot_write = "cannot write";
constexpr const char* cannot_read = "cannot read";

std::string eeprom_path(const eeprom_target& target) {
  return join_path(target.board_directory, target.location);
}

bool read_eeprom_file(const eeprom_target& target, std::span<uint8_t> out) {
  return read_image_file(eeprom_path(target), out, accepted_files::regular_or_character_device) !=
         image_read::failed;
}

bool refused(const std::string& path, const char* what, const file_failure& failure) {
  note_problem(problem_line(path, what, failure.reason()));
  return false;
}

// The old image of the regular file at target, which may be missing; false,
// with the reason noted under path, when it cannot be read.
bool read_old_image(const std::string& path, const std::string& target, std::string& image) {
  const opened_file old = open_checked(target, O_RDONLY | O_NOFOLLOW, accepted_files::regular);
  if (old.fd < 0) return old.failure.missing() || refused(path, cannot_read, old.failure);
  struct stat status {};
  int error = fstat(old.fd, &status) != 0 ? errno : 0;
  // The size first: a sparse file of a gigabyte is refused before a byte of
  // it is read.
  if (error == 0 && status.st_size <= eeprom_file_max_size) {
    error = read_to_end(old.fd, image, static_cast<size_t>(eeprom_file_max_size));
  }
  close(old.fd);
  if (error != 0) return refused(path, cannot_read, {error, {}});
  if (status.st_size > eeprom_file_max_size ||
      image.size() > static_cast<size_t>(eeprom_file_max_size)) {
    return refused(path, cannot_read,
                   {0, "larger than " + std::to_string(eeprom_file_max_size) + " bytes"});
  }
  return true;
}

bool replace_eeprom_file(const std::string& path, const destination& where,
                         std::span<const uint8_t> data, std::chrono::milliseconds patience) {
  // Held from the read of the old image to the rename of the new one, so
  // that a concurrent writer's bytes past this one's end are not undone.
  file_lock lock;
  if (const std::optional<file_failure> failure = lock.lock(where.path, patience)) {
    return refused(path, cannot_write, *failure);
  }
  // Under the lock, a temporary of this file belongs to no writer at work.
  remove_stale_temporaries(where.path);
  std::string old_image;
  if (!read_old_image(path, where.path, old_image)) {
    return false;
  }
  std::vector<uint8_t> image(old_image.begin(), old_image.end());
  if (image.size() < KX_EEPROM_SIZE) {
    image.resize(KX_EEPROM_SIZE, 0xFF);
  }
  std::copy(data.begin(), data.end(), image.begin());
  if (const std::optional<file_failure> failure = write_destination(where, image)) {
    return refused(path, cannot_write, *failure);
  }
  return true;
}

bool write_eeprom_file_waiting(const eeprom_target& target, std::span<const uint8_t> data) {
  return write_eeprom_file(target, data, lock_patience);
}

}  // namespace

const eeprom_store eeprom_file_store{read_eeprom_file, write_eeprom_file_waiting};

bool write_eeprom_file(const eeprom_target& target, std::span<const uint8_t> data,
                       std::chrono::milliseconds patience) {
  if (!make_board_directory(target.board_directory, target.make_board_parents)) {
    note_system_problem(target.board_directory, "cannot create directory", errno);
    return false;
  }
  const std::string path = eeprom_path(target);
  // Only a regular file or a device can be an EEPROM; a FIFO would block.
  destination where;
  if (const std::optional<file_failure> failure = find_destination(path, where)) {
    return refused(path, cannot_write, *failure);
  }
  if (where.in_place) {
    const std::optional<file_failure> failure = write_destination(where, data);
    return !failure || refused(path, cannot_write, *failure);
  }
  return replace_eeprom_file(path, where, data, patience);
}
