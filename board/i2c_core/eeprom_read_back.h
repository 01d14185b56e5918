// The comparison of an EEPROM's read-back with the bytes written to it. Its
// line says where and how much differs, so that a part that keeps nothing
// (write-protected: every write acknowledged) and one that dropped a page
// are told apart at a glance.
#ifndef CARDSTAMP_BOARD_I2C_CORE_EEPROM_READ_BACK_H
#define CARDSTAMP_BOARD_I2C_CORE_EEPROM_READ_BACK_H

#include <cstdint>
#include <span>
#include <string_view>

#include "board/backend/board_failure.h"

// Nothing when read holds the bytes of wrote (as long); else "PATH: 0x50
// reads back other bytes than were written from offset 0x40: wrote 0x41, read
// 0xFF; 37 of 188 bytes differ".
board_outcome eeprom_read_back_difference(std::string_view path, uint8_t address,
                                          std::span<const uint8_t> wrote,
                                          std::span<const uint8_t> read);

#endif
