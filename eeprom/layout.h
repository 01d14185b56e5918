// One EEPROM of the board and the layout of its image: the operations that
// the steps of a run take from it, written once for each of the Cypress
// image and the DUT EEPROM's two layouts. The steps (eeprom/program.h,
// eeprom/verify.h, eeprom/dump.h, eeprom/save.h) are written once over this
// table; which DUT layout a run uses is chosen once, by the kind the board
// reports.
#ifndef CARDSTAMP_EEPROM_LAYOUT_H
#define CARDSTAMP_EEPROM_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/kxdll.h"
#include "eeprom/comparison.h"
#include "io/field_lines.h"

using eeprom_image = std::span<uint8_t, KX_EEPROM_SIZE>;

class eeprom_layout {
 public:
  eeprom_layout() = default;
  eeprom_layout(const eeprom_layout&) = delete;
  eeprom_layout& operator=(const eeprom_layout&) = delete;
  virtual ~eeprom_layout() = default;

  // The EEPROM as the tool's lines name it: "Cypress" or "DUT".
  virtual std::string_view eeprom() const = 0;
  // The copy of the image that programming leaves in the current directory.
  virtual std::string_view copy_file() const = 0;

  // Reads the whole EEPROM from the board into image. False after the lines
  // that tell a read the board refused.
  virtual bool read(eeprom_image image) = 0;
  // Writes image to the board: true after "Success", false after the lines
  // that tell a write the board refused.
  virtual bool write(std::span<const uint8_t> image) = 0;

  // Builds the image of the field file into image, printing what programming
  // prints before its question. Its length; nothing after the message of a
  // file that cannot be used.
  virtual std::optional<size_t> build(const std::string& field_file, eeprom_image image) = 0;
  // Prints image as -dump shows it.
  virtual void print(eeprom_image image) = 0;
  // How the EEPROM's bytes compare with an image built from a field file:
  // byte for byte, unless the layout leaves some out.
  virtual image_comparison compare(std::span<const uint8_t> built, eeprom_image eeprom);
  // The lines of a field file that builds image again, with what they cannot
  // hold; nothing after the line that says the EEPROM holds nothing of the
  // layout to save.
  virtual std::optional<field_lines> save(eeprom_image image) = 0;
};

#endif
