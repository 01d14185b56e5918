// The DUT step of a programming run.
#ifndef CARDSTAMP_DUT_PROGRAM_H
#define CARDSTAMP_DUT_PROGRAM_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "board/kxdll.h"
#include "io/step_outcome.h"
#include "ipmi/ipmi.h"

// What -dut works with.
struct dut_programming {
  std::string field_file;
  // -dut_image's file; without it the image goes to dut.bin and the board.
  std::optional<std::string> image_file;
  int32_t kind;  // as the board reported it: 0 the tagged layout, else FRU
  std::span<uint8_t, KX_EEPROM_SIZE> image;
  ipmi_fru& fru;  // the record an FMC card's fields go into
};

// Builds the image from the field file in the layout of the kind. With an
// image file it goes to that file only; otherwise, after the operator's yes,
// to dut.bin and to the DUT EEPROM. Stopped when the image cannot be built or
// the image file cannot be written; failed when the board refuses the
// write; done also when the operator declines.
step_outcome program_dut(const dut_programming& job);

// The copy of the image that -dut leaves in the current directory when it
// writes the board.
inline constexpr const char* dut_copy_file = "dut.bin";

// The file -dut writes: the image file, or else the copy.
std::string dut_output_file(const std::optional<std::string>& image_file);

#endif
