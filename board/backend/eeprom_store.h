// EEPROM storage: one small table of operations per kind of store, so that the
// board reaches every EEPROM the same way whatever holds its bytes.
#ifndef CARDSTAMP_BOARD_BACKEND_EEPROM_STORE_H
#define CARDSTAMP_BOARD_BACKEND_EEPROM_STORE_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "board/kxdll.h"
#include "board/linux_i2c/i2c_eeprom_part.h"
#include "board/linux_i2c/i2c_transfer_kind.h"

// One EEPROM as the settings name it.
struct eeprom_target {
  std::string board_directory{};
  bool make_board_parents = false;  // the default board directory is made with its parents
  std::string location{};           // a file store's path: the cypress_eeprom or dut_eeprom setting
  std::string bus{};       // a bus store's I2C bus device file, relative to the board directory
  i2c_eeprom_part part{};  // and the part on it
  i2c_transfer_kind transfers = i2c_transfer_kind::automatic;  // and the calls that reach it
};

// The caller hands over 1 to KX_EEPROM_SIZE bytes, the most one operation
// moves; the EEPROM itself may be larger or smaller (a part on the bus holds
// 16 B to 512 KiB).
struct eeprom_store {
  // Fills out with the EEPROM's first out.size() bytes.
  bool (*read)(const eeprom_target& target, std::span<uint8_t> out);
  // The EEPROM's first data.size() bytes become data; the others keep theirs.
  bool (*write)(const eeprom_target& target, std::span<const uint8_t> data);
};

#endif
