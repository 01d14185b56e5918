// -cy: the Cypress EEPROM programmed from a Cypress field file.
#ifndef CARDSTAMP_CYPRESS_PROGRAM_H
#define CARDSTAMP_CYPRESS_PROGRAM_H

// Does nothing and succeeds without -cy. Otherwise builds the image in
// app.cypress_eeprom from app.cy_file and, once the operator confirms, saves
// it to cypress.bin and writes it to the board. False only when the file
// cannot be used (its message already printed): then nothing is written.
// A declined prompt and a refused board write are not failures.
bool program_cypress_eeprom();

// The copy of the image that -cy leaves in the current directory.
inline constexpr const char* cypress_copy_file = "cypress.bin";

#endif
