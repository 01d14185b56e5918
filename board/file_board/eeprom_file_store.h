// The EEPROM kept in a file. A missing file is an erased EEPROM (every byte
// 0xFF), and so is every byte past the end of a short file.
//
// A write to a regular file builds the whole new image (at least KX_EEPROM_SIZE
// bytes) in a new file beside it and renames that over the old one, so that a
// crash or a failed write leaves the old image whole. A file that cannot be
// replaced that way, one that is not a regular file (a device) or that lives
// in sysfs (an at24 EEPROM's "eeprom" file), is written in place. Symbolic
// links are followed where the kernel would let the process follow them
// (files/followed_links.h), and in folders that others write only the
// user's or root's (board/backend/board_folder.h): the file they lead to is
// the EEPROM. A regular file larger than eeprom_file_max_size is refused,
// not read whole. A file the library makes is never writable by others,
// whatever the umask.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_H
#define CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_H

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "board/backend/board_folder.h"
#include "board/backend/eeprom_backend.h"
#include "files/file_lock.h"

// The largest regular EEPROM file a write reads and replaces: twice the
// largest EEPROM board.txt describes (524288 bytes), so that bytes kept past
// an image's end have room, and far from what would take long to copy.
inline constexpr uint64_t eeprom_file_max_size = 1048576;

class eeprom_file : public eeprom_backend {
 public:
  // The file at location (the cypress_eeprom or dut_eeprom setting),
  // relative ones found in the board directory, which a write makes when it
  // is not there yet. A write waits at most patience for the lock of a file
  // that other writers hold; a lock still held fails it with "PATH: cannot
  // write: LOCK is held by another process".
  eeprom_file(board_folder& folder, std::string location,
              std::chrono::milliseconds patience = lock_patience);

  board_outcome read(std::span<uint8_t> out) override;
  board_outcome write(std::span<const uint8_t> data) override;

 private:
  board_folder& folder_;
  std::string location_;
  std::string path_;  // as the lines name it
  std::chrono::milliseconds patience_;
};

#endif
