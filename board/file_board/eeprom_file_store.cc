#include "board/file_board/eeprom_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "board/file_board/board_directory_made.h"
#include "board/file_board/image_file.h"
#include "board/kxdll.h"
#include "files/checked_open.h"
#include "files/destination.h"
#include "files/files.h"
#include "files/replacement.h"

namespace {

constexpr const char* cannot_write = "cannot write";
constexpr const char* cannot_read = "cannot read";

// The old image of the regular file at target, which may be missing; its
// failure, told under path, when it cannot be read.
board_outcome read_old_image(const std::string& path, const std::string& target,
                             std::string& image) {
  const opened_file old = open_checked(target, O_RDONLY | O_NOFOLLOW, accepted_files::regular);
  if (old.fd < 0) {
    if (old.failure.missing()) return std::nullopt;
    return board_failure::of_file(path, cannot_read, old.failure);
  }
  struct stat status {};
  std::optional<file_failure> failure;
  if (fstat(old.fd, &status) != 0) {
    failure = file_failure{errno, {}, file_step::read};
  } else if (status.st_size <= eeprom_file_max_size) {
    // The size first: a sparse file of a gigabyte is refused before a byte
    // of it is read.
    failure = read_to_end(old.fd, image, static_cast<size_t>(eeprom_file_max_size));
  }
  close(old.fd);
  if (failure) return board_failure::of_file(path, cannot_read, *failure);
  if (status.st_size > eeprom_file_max_size ||
      image.size() > static_cast<size_t>(eeprom_file_max_size)) {
    return board_failure::told(path, cannot_read,
                               "larger than " + std::to_string(eeprom_file_max_size) + " bytes");
  }
  return std::nullopt;
}

board_outcome replace_eeprom_file(const std::string& path, const destination& where,
                                  std::span<const uint8_t> data,
                                  std::chrono::milliseconds patience) {
  // Held from the read of the old image to the rename of the new one, so
  // that a concurrent writer's bytes past this one's end are not undone.
  file_lock lock;
  if (const std::optional<file_failure> failure = lock.lock(where.path, patience)) {
    return board_failure::of_file(path, cannot_write, *failure);
  }
  // Under the lock, a temporary of this file belongs to no writer at work.
  remove_stale_temporaries(where.path);
  std::string old_image;
  if (board_outcome failure = read_old_image(path, where.path, old_image)) {
    return failure;
  }
  std::vector<uint8_t> image(old_image.begin(), old_image.end());
  if (image.size() < KX_EEPROM_SIZE) {
    image.resize(KX_EEPROM_SIZE, 0xFF);
  }
  std::copy(data.begin(), data.end(), image.begin());
  if (const std::optional<file_failure> failure = write_destination(where, image)) {
    return board_failure::of_file(path, cannot_write, *failure);
  }
  return std::nullopt;
}

}  // namespace

eeprom_file::eeprom_file(const std::string& board_directory, bool make_board_parents,
                         const std::string& location, std::chrono::milliseconds patience)
    : board_directory_(board_directory),
      make_board_parents_(make_board_parents),
      path_(join_path(board_directory, location)),
      patience_(patience) {}

board_outcome eeprom_file::read(std::span<uint8_t> out) {
  board_outcome read = read_image_file(path_, out, accepted_files::regular_or_character_device);
  // A missing file is an erased EEPROM.
  if (read && read->is(silence::nothing_there)) return std::nullopt;
  return read;
}

board_outcome eeprom_file::write(std::span<const uint8_t> data) {
  if (const std::optional<file_failure> failure =
          make_board_directory(board_directory_, make_board_parents_)) {
    return board_failure::of_file(board_directory_, "cannot create directory", *failure);
  }
  // Only a regular file or a device can be an EEPROM; a FIFO would block.
  destination where;
  if (const std::optional<file_failure> failure = find_destination(path_, where)) {
    return board_failure::of_file(path_, cannot_write, *failure);
  }
  if (where.in_place) {
    if (const std::optional<file_failure> failure = write_destination(where, data)) {
      return board_failure::of_file(path_, cannot_write, *failure);
    }
    return std::nullopt;
  }
  return replace_eeprom_file(path_, where, data, patience_);
}
