/*
 * Turns a field file into an FRU image by way of the record: each line changes fru, and the bytes
 * are then generated from it in one go. A length of 0 tells the caller that there is no image to
 * use.
 */
#include "dut/fmc_fields.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "dut/fmc_keys.h"
#include "io/banner.h"
#include "io/field_file.h"
#include "ipmi/ipmi.h"

size_t parse_fmc_fields(const std::string& field_file, ipmi_fru& fru,
                        std::span<uint8_t, KX_EEPROM_SIZE> image) {
  print_banner(std::cout, "Attempting to parse dut fields");
  field_source file;
  if (!open_field_file(field_file, file)) return 0;
  std::cout << std::endl << std::endl;
  // Runs after the open, so a file that can't be opened leaves the old image bytes in place.
  std::ranges::fill(image, uint8_t{0});

  const bool read = read_fields(file, [&fru](const std::string& key, const std::string& value) {
    return apply_fmc_field(fru, key, value);
  });
  if (!read) return 0;

  uint32_t length = 0;
  if (ipmi_generate(&fru, image.data(), static_cast<uint32_t>(image.size()), &length) != ipmi_ok) {
    std::cerr << "Could not generate the binary stream for the EEPROM" << std::endl;
    return 0;
  }
  print_banner(std::cout, "Dumping IPMI structure");
  ipmi_dump(std::cout, fru);
  std::cout << std::endl << std::endl;
  return length;
}
