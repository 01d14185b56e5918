/*
 * Connects the layout interface to the FRU functions. Build and print both go through the
 * context's one record, so each replaces what the other left there; compare works on the bytes
 * alone.
 */
#include "dut/fmc_dut_layout.h"

#include <iostream>

#include "dut/fmc_fields.h"
#include "dut/fru_comparison.h"
#include "dut/fru_fields.h"

std::optional<size_t> fmc_dut_layout::build(const std::string& field_file, eeprom_image image) {
  // A length of 0 means failure, with its message already printed.
  const size_t length = parse_fmc_fields(field_file, *fru_context_.fru, image);
  return length != 0 ? std::optional(length) : std::nullopt;
}

void fmc_dut_layout::print(eeprom_image image) {
  // The parser finds its input only through the context, which keeps pointing at this image
  // afterwards.
  fru_context_.image = image.data();
  fru_context_.image_size = static_cast<uint32_t>(image.size());
  if (ipmi_parse(&fru_context_) == ipmi_ok) {
    ipmi_dump(std::cout, *fru_context_.fru);
  } else {
    std::cout << "ipmi_parse failed" << std::endl;
  }
}

image_comparison fmc_dut_layout::compare(std::span<const uint8_t> built, eeprom_image eeprom) {
  return compare_fru_images(built, eeprom);
}

std::optional<field_lines> fmc_dut_layout::save(eeprom_image image) {
  std::optional<field_lines> lines = fru_fields_of(image, fru_context_, rebuilt_);
  if (!lines) std::cout << "ipmi_parse failed" << std::endl;
  return lines;
}
