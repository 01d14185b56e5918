// -verify on an FMC card: its FRU image against the one built from dut.txt.
#ifndef CARDSTAMP_DUT_FRU_COMPARISON_H
#define CARDSTAMP_DUT_FRU_COMPARISON_H

#include <cstdint>
#include <span>

#include "eeprom/comparison.h"

// Every byte of built against the EEPROM but the board area's three
// manufacturing date bytes, which hold the time of the run that built it:
// the EEPROM's date is taken instead, and the area's checksum is the one
// that follows from it. A match names the date the EEPROM holds.
image_comparison compare_fru_images(std::span<const uint8_t> built,
                                    std::span<const uint8_t> eeprom);

#endif
