// Reading the DUT EEPROM and showing it in the layout the board uses.
#ifndef CARDSTAMP_DUT_DISPLAY_H
#define CARDSTAMP_DUT_DISPLAY_H

#include <cstdint>
#include <span>

#include "board/kxdll.h"
#include "ipmi/ipmi.h"

// Reads the whole DUT EEPROM into image and prints it: the tagged layout for
// a kind of 0, FRU information otherwise, parsed through fru_context, whose
// image is image. When the board cannot read it, prints the likely causes,
// and the hint for all-in-one boards when the Cypress EEPROM names a DUT
// image file.
void read_dut(std::span<uint8_t, KX_EEPROM_SIZE> image, int32_t kind,
              ipmi_parse_context& fru_context, bool cypress_names_dut_image);

// Parses the context's image as FRU information into its record and prints
// it, or "ipmi_parse failed".
void dump_fmc(ipmi_parse_context& fru_context);

#endif
