// The EEPROM kept in a file. A missing file is an erased EEPROM (every byte
// 0xFF), and so is every byte past the end of a short file.
//
// A write to a regular file builds the whole new image (at least KX_EEPROM_SIZE
// bytes) in a new file beside it and renames that over the old one, so that a
// crash or a failed write leaves the old image whole. A file that cannot be
// replaced that way, one that is not a regular file (a device) or that lives
// in sysfs (an at24 EEPROM's "eeprom" file), is written in place. Symbolic
// links are followed where the kernel would let the process follow them
// (files/followed_links.h): the file they lead to is the EEPROM. A regular
// file larger than eeprom_file_max_size is refused, not read whole.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_H
#define CARDSTAMP_BOARD_FILE_BOARD_EEPROM_FILE_STORE_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "board/backend/eeprom_backend.h"
#include "files/file_lock.h"

// The largest regular EEPROM file a write reads and replaces: twice the
// largest EEPROM board.txt describes (524288 bytes), so that bytes kept past
// an image's end have room, and far from what would take long to copy.
inline constexpr off_t eeprom_file_max_size = 1048576;

class eeprom_file : public eeprom_backend {
 public:
  // The file at location (the cypress_eeprom or dut_eeprom setting),
  // relative ones taken from the board directory; a write creates the board
  // directory when it is missing, with its parents for the default one. A
  // write waits at most patience for the lock of a file that other writers
  // hold; a lock still held fails it with "PATH: cannot write: LOCK is held
  // by another process".
  eeprom_file(const std::string& board_directory, bool make_board_parents,
              const std::string& location, std::chrono::milliseconds patience = lock_patience);

  board_outcome read(std::span<uint8_t> out) override;
  board_outcome write(std::span<const uint8_t> data) override;

 private:
  std::string board_directory_;
  bool make_board_parents_;
  std::string path_;
  std::chrono::milliseconds patience_;
};

#endif
