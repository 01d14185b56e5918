// One EEPROM of the board, whatever holds its bytes: a backend object, built
// once a run from board.txt, that the operations read and write.
#ifndef CARDSTAMP_BOARD_BACKEND_EEPROM_BACKEND_H
#define CARDSTAMP_BOARD_BACKEND_EEPROM_BACKEND_H

#include <cstdint>
#include <span>

#include "board/backend/board_failure.h"

// The caller hands over 1 to KX_EEPROM_SIZE bytes, the most one operation
// moves; the EEPROM itself may be larger or smaller (a part on the bus holds
// 16 B to 512 KiB).
class eeprom_backend {
 public:
  eeprom_backend() = default;
  eeprom_backend(const eeprom_backend&) = delete;
  eeprom_backend& operator=(const eeprom_backend&) = delete;
  virtual ~eeprom_backend() = default;

  // Fills out with the EEPROM's first out.size() bytes.
  virtual board_outcome read(std::span<uint8_t> out) = 0;
  // The EEPROM's first data.size() bytes become data; the others keep theirs.
  virtual board_outcome write(std::span<const uint8_t> data) = 0;
};

#endif
