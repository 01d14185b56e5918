// -dump's part for one EEPROM.
#ifndef CARDSTAMP_EEPROM_DUMP_H
#define CARDSTAMP_EEPROM_DUMP_H

#include "eeprom/layout.h"

// "Reading NAME EEPROM ...", then the EEPROM read into image and printed in
// its layout, or the lines of a read the board refused.
void dump_eeprom(eeprom_layout& layout, eeprom_image image);

#endif
