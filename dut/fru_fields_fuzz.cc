// Arbitrary FMC DUT EEPROM contents through the save: no read past the
// image, and lines that, whenever nothing was left out, give through the
// field-file reader the image the card holds, dated as it is.
#include <algorithm>
#include <array>
#include <cstdint>

#include "dut/fmc_keys.h"
#include "dut/fru_fields.h"
#include "eeprom/comparison.h"
#include "io/field_file.h"
#include "tests/fuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silence_standard_streams();  // the reader echoes every field
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::array<uint8_t, 1024> eeprom;
  static std::array<uint8_t, 1024> rebuilt;
  static ipmi_tables tables;
  static ipmi_fru fru;
  static ipmi_parse_context context;
  eeprom.fill(0xFF);
  std::copy_n(data, std::min(size, eeprom.size()), eeprom.begin());
  ipmi_wire_context(context, tables, fru, eeprom.data(), eeprom.size());
  const std::optional<field_lines> lines = fru_fields_of(eeprom, context, rebuilt);
  if (!lines || !lines->left_out().empty()) return 0;

  // The save leaves the record rebuilt as -dut builds it: again from defaults
  // with the card's date, here through the reader.
  const uint32_t made = fru.board.mfg_date;
  ipmi_set_defaults_at(context, ipmi_minutes_to_time(made));
  fru.board.mfg_date = made;
  field_source in("dut.txt", lines->text());
  fuzzing::check(read_fields(in, [](const std::string& key, const std::string& value) {
    return apply_fmc_field(fru, key, value);
  }));
  std::array<uint8_t, 1024> image{};
  uint32_t length = 0;
  fuzzing::check(ipmi_generate(&fru, image.data(), image.size(), &length) == ipmi_ok);
  fuzzing::check(std::equal(image.begin(), image.begin() + length, eeprom.begin()));
  fuzzing::check(bytes_holding_data(std::span(eeprom).subspan(length)) == 0);
  return 0;
}
