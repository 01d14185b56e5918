/*
 * Moves an EEPROM image between the caller's buffer and the board, and turns field files into
 * images and images back into field lines. The caller owns the buffer, and the object keeps
 * nothing but a reference to a flag that a successful read updates. Failures come back as false or
 * an empty optional.
 */
#include "cypress/cypress_eeprom_layout.h"

#include <iostream>

#include "board/kxdll.h"
#include "cypress/cypress_fields.h"
#include "cypress/dump.h"
#include "cypress/field_reader.h"
#include "cypress/image_builder.h"
#include "io/field_file.h"
#include "records/cypress_records.h"

std::string_view cypress_eeprom_layout::copy_file() const { return cypress_copy_file; }

bool cypress_eeprom_layout::read(eeprom_image image) {
  // Here 0 alone means failure, while the write below takes 1 alone as success.
  if (KxBoardReadCypressEEPROM(0, 0, image.data(), static_cast<int32_t>(image.size())) == 0) {
    std::cerr << "Could not read Cypress EEPROM." << std::endl;
    std::cerr << "This usually means the board is not connected." << std::endl;
    return false;
  }
  // Set after the failure return, so a failed read leaves the flag's earlier value standing.
  names_dut_image_ = first_dut_image_name(image).has_value();
  return true;
}

bool cypress_eeprom_layout::write(std::span<const uint8_t> image) {
  if (KxBoardWriteCypressEEPROM(0, 0, image.data(), static_cast<int32_t>(image.size())) == 1) {
    std::cout << "Success" << std::endl;
    return true;
  }
  std::cout << "Failed.  This usually means the board is not connected." << std::endl;
  return false;
}

std::optional<size_t> cypress_eeprom_layout::build(const std::string& field_file,
                                                   eeprom_image image) {
  field_source file;
  if (!open_field_file(field_file, file)) return std::nullopt;
  std::cout << std::endl << std::endl;

  // The builder fills the caller's buffer as fields arrive, so a refused file may leave it partly
  // changed.
  cypress_image_builder builder(image);
  if (!read_cypress_fields(file, builder)) return std::nullopt;
  const std::optional<size_t> length = builder.finish();
  if (!length) std::cerr << "VID and PID must be specified" << std::endl;
  return length;
}

void cypress_eeprom_layout::print(eeprom_image image) { print_cypress_eeprom(std::cout, image); }

std::optional<field_lines> cypress_eeprom_layout::save(eeprom_image image) {
  return cypress_fields_of(image);
}
