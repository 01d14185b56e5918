#include "dut/fmc_fields.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "app/app.h"
#include "dut/fmc_keys.h"
#include "io/banner.h"
#include "io/field_file.h"
#include "ipmi/ipmi.h"

size_t parse_fmc_dut_fields() {
  print_banner(std::cout, "Attempting to parse dut fields");
  std::ifstream file;
  if (!open_field_file(app.dut_file, file)) return 0;
  std::cout << std::endl << std::endl;
  std::ranges::fill(app.dut_eeprom, uint8_t{0});

  const bool read = read_fields(file, [](const std::string& key, const std::string& value) {
    return apply_fmc_field(app.fru, key, value);
  });
  if (!read) return 0;

  uint32_t length = 0;
  if (ipmi_generate(&app.fru, app.dut_eeprom, eeprom_size, &length) != ipmi_ok) {
    std::cerr << "Could not generate the binary stream for the EEPROM" << std::endl;
    return 0;
  }
  print_banner(std::cout, "Dumping IPMI structure");
  ipmi_dump(std::cout, app.fru);
  std::cout << std::endl << std::endl;
  return length;
}
