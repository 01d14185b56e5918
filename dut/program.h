// The DUT step of a programming run.
#ifndef CARDSTAMP_DUT_PROGRAM_H
#define CARDSTAMP_DUT_PROGRAM_H

#include <string>

// With -dut, builds the image in the layout the board reported at start-up.
// With -dut_image it goes to that file only; otherwise, after the operator's
// yes, to dut.bin and to the DUT EEPROM. Returns false when the image cannot
// be built or the image file cannot be written; a declined prompt and a
// refused board write are reported and return true.
bool program_dut_eeprom();

// The copy of the image that -dut leaves in the current directory when it
// writes the board.
inline constexpr const char* dut_copy_file = "dut.bin";

// The file -dut writes: the -dut_image file, or else the copy.
std::string dut_output_file();

#endif
