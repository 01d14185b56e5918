#include "board/file_board/eeprom_file_store.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "board/file_board/image_file.h"
#include "board/kxdll.h"
#include "files/checked_open.h"
#include "files/destination.h"
#include "files/file_lock.h"
#include "files/file_status.h"
#include "files/replacement.h"

namespace {

constexpr const char* cannot_write = "cannot write";
constexpr const char* cannot_read = "cannot read";

// What the library makes is never writable by others, whatever the umask.
constexpr mode_t eeprom_file_mode = 0664;

// The old image of the regular file at place, which may be missing; its
// failure, told under path, when it cannot be read.
board_outcome read_old_image(const std::string& path, const file_place& place, std::string& image) {
  const owned_handle old = open_checked(place, O_RDONLY, accepted_files::regular);
  if (!old.is_open()) {
    if (old.failure().missing()) return std::nullopt;
    return board_failure::of_file(path, cannot_read, old.failure());
  }
  file_status status;
  std::optional<file_failure> failure = status_of(old, status);
  if (!failure && status.size <= eeprom_file_max_size) {
    // The size first: a sparse file of a gigabyte is refused before a byte
    // of it is read.
    failure = read_to_end(old, image, static_cast<size_t>(eeprom_file_max_size));
  }
  if (failure) return board_failure::of_file(path, cannot_read, *failure);
  if (status.size > eeprom_file_max_size || image.size() > eeprom_file_max_size) {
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
  if (const std::optional<file_failure> failure = lock.lock(where.file, patience)) {
    return board_failure::of_file(path, cannot_write, *failure);
  }
  // Under the lock, a temporary of this file belongs to no writer at work.
  remove_stale_temporaries(where.file);
  std::string old_image;
  if (board_outcome failure = read_old_image(path, where.file, old_image)) {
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

eeprom_file::eeprom_file(board_folder& folder, std::string location,
                         std::chrono::milliseconds patience)
    : folder_(folder),
      location_(std::move(location)),
      path_(folder.shown(location_)),
      patience_(patience) {}

board_outcome eeprom_file::read(std::span<uint8_t> out) {
  board_outcome read = read_image_file(folder_.file(location_), path_, out,
                                       accepted_files::regular_or_character_device);
  // A missing file is an erased EEPROM.
  if (read && read->is(silence::nothing_there)) return std::nullopt;
  return read;
}

board_outcome eeprom_file::write(std::span<const uint8_t> data) {
  if (board_outcome failure = folder_.make()) return failure;
  // Only a regular file or a device can be an EEPROM; a FIFO would block.
  destination where;
  if (const std::optional<file_failure> failure =
          find_destination(folder_.file(location_), where, eeprom_file_mode)) {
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
