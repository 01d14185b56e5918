// Arbitrary bytes as an FMC dut.txt: every file that reads without a bad line
// gives a record that the writer can always put into the 1024-byte EEPROM,
// and the image parses back to the texts and rail voltages the file set.
#include <cstdint>
#include <cstring>
#include <string>

#include "dut/fmc_keys.h"
#include "io/field_file.h"
#include "io/field_source.h"
#include "ipmi/ipmi.h"
#include "tests/fuzzing.h"

namespace {

bool same_text(const ipmi_field& a, const ipmi_field& b) {
  return a.type == b.type && a.length == b.length && std::memcmp(a.data, b.data, a.length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silence_standard_streams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint8_t image[1024];
  static ipmi_tables tables;
  static ipmi_fru fru;
  static ipmi_parse_context context;
  std::memset(image, 0, sizeof image);
  ipmi_wire_context(context, tables, fru, image, sizeof image);
  ipmi_set_defaults(context);

  field_source in("dut.txt", std::string(reinterpret_cast<const char*>(data), size));
  if (!read_fields(in, [](const std::string& key, const std::string& value) {
        return apply_fmc_field(fru, key, value);
      })) {
    return 0;
  }
  uint32_t length = 0;
  fuzzing::check(ipmi_generate(&fru, image, sizeof image, &length) == ipmi_ok);
  fuzzing::check(length > 0 && length <= sizeof image);

  static ipmi_tables parsed_tables;
  static ipmi_fru parsed;
  static ipmi_parse_context parse_context;
  ipmi_wire_context(parse_context, parsed_tables, parsed, image, sizeof image);
  fuzzing::check(ipmi_parse(&parse_context) == ipmi_ok);
  fuzzing::check(same_text(parsed.board.manufacturer, fru.board.manufacturer));
  fuzzing::check(same_text(parsed.board.product_name, fru.board.product_name));
  fuzzing::check(same_text(parsed.board.serial_number, fru.board.serial_number));
  fuzzing::check(same_text(parsed.board.part_number, fru.board.part_number));
  fuzzing::check(parsed.multirecord.dc_output.num_filled == 6);
  for (int rail = 0; rail < 6; ++rail) {
    // The image holds 16 bits; the parser reads them back unsigned.
    fuzzing::check(parsed.multirecord.dc_output.records[rail].nominal_voltage ==
                   int32_t(uint16_t(fru.multirecord.dc_output.records[rail].nominal_voltage)));
  }
  return 0;
}
