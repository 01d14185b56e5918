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

#include "board/backend/eeprom_store.h"

// The largest regular EEPROM file a write reads and replaces: twice the
// largest EEPROM board.txt describes (524288 bytes), so that bytes kept past
// an image's end have room, and far from what would take long to copy.
inline constexpr off_t eeprom_file_max_size = 1048576;

// The location is a path, relative ones taken from the board directory; a
// write creates the board directory when it is missing.
extern const eeprom_store eeprom_file_store;

// The store's write, waiting at most patience for the lock of a file
// that other writers hold (eeprom_file_store waits files/file_lock.h's
// lock_patience); a lock still held fails the write with "PATH: cannot
// write: LOCK is held by another process" noted.
bool write_eeprom_file(const eeprom_target& target, std::span<const uint8_t> data,
                       std::chrono::milliseconds patience);

#endif
