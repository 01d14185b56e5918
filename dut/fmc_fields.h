// Turning an FMC card's dut.txt into its FRU record and image.
#ifndef CARDSTAMP_DUT_FMC_FIELDS_H
#define CARDSTAMP_DUT_FMC_FIELDS_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "board/kxdll.h"
#include "ipmi/ipmi.h"

// Applies the field file to fru (which keeps what the lines before a bad
// line set), writes the FRU image into image and prints the record. Returns
// the image length, or 0 after a message on standard error.
size_t parse_fmc_fields(const std::string& field_file, ipmi_fru& fru,
                        std::span<uint8_t, KX_EEPROM_SIZE> image);

#endif
