// Turning an FMC card's dut.txt into its FRU record and image.
#ifndef CARDSTAMP_DUT_FMC_FIELDS_H
#define CARDSTAMP_DUT_FMC_FIELDS_H

#include <cstddef>

// Applies the file named by app.dut_file to app.fru (which keeps what the
// lines before a bad line set), writes the FRU image into app.dut_eeprom and
// prints the record. Returns the image length, or 0 after a message on
// standard error.
size_t parse_fmc_dut_fields();

#endif
