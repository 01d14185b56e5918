/*
 * Turns the FRU information of an FMC card into field lines and collects, beside them, wording for
 * everything the lines cannot carry. The image is parsed into the context's record, and the
 * helpers then read that record in a fixed order: areas, board texts, voltages, other records.
 * Each helper adds lines, entries to the left-out list, or both. Only when that list is still
 * empty is the image generated again from the lines and compared with the EEPROM; this overwrites
 * the parsed record, so it has to come last.
 */
#include "dut/fru_fields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dut/fmc_keys.h"
#include "eeprom/comparison.h"
#include "text/counted.h"
#include "text/hex_number.h"

namespace {

// Checked against both the common header and the board area, each of which carries a version of
// its own.
constexpr uint32_t builders_format_version = 1;
constexpr size_t rails = fmc_voltage_keys.size();

// An offset of 0 means that the area is absent. The board test is therefore the reverse of the
// others: there the absence is the difference from what -dut writes.
void name_areas(const ipmi_fru& fru, field_lines& lines) {
  const ipmi_common_header& header = fru.common_header;
  if (header.format_version != builders_format_version) {
    lines.leave_out("the common header's format version " + std::to_string(header.format_version));
  }
  if (header.internal_offset != 0) lines.leave_out("the internal use area");
  if (header.chassis_offset != 0) lines.leave_out("the chassis area");
  if (header.board_offset == 0) lines.leave_out("no board area, where -dut writes one");
  if (header.product_offset != 0) lines.leave_out("the product area");
}

// A text is kept as the bytes of a language-specific field, as -dut writes
// it; one of another coding as its text, where -dut can store that.
void add_text(field_lines& lines, const ipmi_field& field, const fmc_text_key& key) {
  // The name goes along with the value so that a refused one can be reported: a serial number with
  // a line feed gives no line, but "the serial number, which holds a line feed".
  const std::string name(key.name);
  if (field.type == IPMI_TYPE_LANG_SPECIFIC) {
    if (!ipmi_is_english(field.language)) {
      lines.leave_out(name + ", coded for language " + std::to_string(field.language));
      return;
    }
    // The smaller of the two lengths keeps the view inside the field's data array, whatever length
    // the field states.
    lines.add(key.key,
              std::string_view(reinterpret_cast<const char*>(field.data),
                               std::min(field.length, ipmi_field_data_size)),
              name);
    return;
  }
  char text[ipmi_text_size];
  const char* coding = field.type == IPMI_TYPE_BCD ? "BCD plus" : "6-bit ASCII";
  // Binary is tested first, so the conversion runs for BCD plus and 6-bit ASCII only, and text is
  // read only after it succeeded.
  if (field.type == IPMI_TYPE_BINARY || ipmi_field_to_string(field, text) != ipmi_ok) {
    lines.leave_out(name + ", in binary");
    return;
  }
  // A BCD field with the single digit 7 becomes "7", of length 1, and is left out; the digits 1,
  // 2, 11, 3 become "12-3" and go on to be added.
  const size_t length = std::strlen(text);
  if (length == 1 || length > ipmi_field_max_length) {  // what ipmi_set_string refuses
    lines.leave_out(name + ", in " + coding);
    return;
  }
  lines.add(key.key, text, name);
  // The text has its line, yet this entry still makes the list non-empty, so the image is not
  // rebuilt for comparison: its bytes would differ by the coding.
  lines.leave_out("the " + std::string(coding) + " coding of " + name);
}

void add_board_area(const ipmi_board_area& board, field_lines& lines) {
  if (board.format_version != builders_format_version) {
    lines.leave_out("the board area's format version " + std::to_string(board.format_version));
  }
  if (board.language != 0) {
    lines.leave_out("the board area's language code " + std::to_string(board.language));
  }
  for (const fmc_text_key& key : fmc_text_keys) add_text(lines, board.*key.field, key);
  if (board.custom_fields.num_found != 0) {
    lines.leave_out(counted(board.custom_fields.num_found, "a custom field of the board area",
                            "custom fields of the board area"));
  }
  // A binary field of length 0 counts as no file id; any other type or length is reported.
  if (board.fru_file_id.type != IPMI_TYPE_BINARY || board.fru_file_id.length != 0) {
    lines.leave_out("the board area's FRU file id");
  }
}

bool only_its_nominal_voltage(const ipmi_dc_output& output) {
  return output.standby == 0 && output.max_negative_deviation == 0 &&
         output.max_positive_deviation == 0 && output.ripple_and_noise == 0 &&
         output.min_current_draw == 0 && output.max_current_draw == 0;
}

// -dut writes one DC output record for each rail, its output number the
// rail's, with its nominal voltage and nothing else; a card's first record
// of each output stands for its rail.
void add_rails(const ipmi_multirecord_list<ipmi_dc_output>& outputs, field_lines& lines) {
  // Returning here gives one entry in place of a list of all the missing outputs.
  if (outputs.num_found == 0) {
    lines.leave_out("no DC output records, where -dut writes six");
    return;
  }
  // Indexed by output number; null marks a rail without a record. The pointers lead into the
  // parsed record and hold only until it is overwritten.
  std::array<const ipmi_dc_output*, rails> of_rail{};
  for (const ipmi_dc_output& output : std::span(outputs.records, outputs.num_filled)) {
    // The range test must precede the lookup, since the output number comes from the card. The
    // null test lets the first record win over later duplicates.
    if (output.output_number < rails && of_rail[output.output_number] == nullptr) {
      of_rail[output.output_number] = &output;
    }
  }
  uint32_t kept = 0;
  std::vector<std::string> missing;
  for (size_t rail = 0; rail < rails; ++rail) {
    if (of_rail[rail] == nullptr) {
      missing.push_back(std::to_string(rail));
      continue;
    }
    ++kept;
    const std::string record = "output " + std::to_string(rail) + "'s DC output record";
    // The image holds 16 bits, which the parser reads back unsigned.
    const auto voltage =
        static_cast<int16_t>(static_cast<uint16_t>(of_rail[rail]->nominal_voltage));
    // A stored 0xFB50 is read as 64336 and written here as -1200.
    lines.add(fmc_voltage_keys[rail], std::to_string(voltage), record);
    if (!only_its_nominal_voltage(*of_rail[rail])) {
      lines.leave_out("the values of " + record + " but its nominal voltage");
    }
  }
  if (!missing.empty()) {
    std::string numbers;
    for (const std::string& number : missing) numbers += (numbers.empty() ? "" : ", ") + number;
    lines.leave_out(std::string("no DC output record of ") +
                    (missing.size() == 1 ? "output " : "outputs ") + numbers +
                    ", where -dut writes one of each");
  }
  // What remains are duplicates, output numbers above the last rail and records counted but not
  // stored: 33 found with 6 kept leaves 27. The comparison also keeps the unsigned subtraction
  // from wrapping.
  if (outputs.num_found > kept) {
    lines.leave_out(counted(outputs.num_found - kept, "a DC output record", "DC output records") +
                    " besides one of each output 0 to 5");
  }
}

void name_other_records(const ipmi_multirecord_area& area, field_lines& lines) {
  const struct {
    uint32_t count;
    const char* one;
    const char* many;
  } kinds[] = {
      {area.power_supply.num_found, "a power supply record", "power supply records"},
      {area.dc_load.num_found, "a DC load record", "DC load records"},
      {area.management_access.num_found, "a management access record", "management access records"},
      {area.oem.num_found, "an OEM record", "OEM records"},
      {area.generic.num_found, "a record of another type", "records of other types"},
  };
  for (const auto& kind : kinds) {
    if (kind.count != 0) lines.leave_out(counted(kind.count, kind.one, kind.many));
  }
}

// What -dut builds from the lines, dated as the EEPROM is, against the
// EEPROM: what the checks above do not name (checksums, lengths, where the
// areas lie, the records' order) still shows.
void compare_rebuilt(std::span<const uint8_t> image, ipmi_parse_context& context,
                     std::span<uint8_t> rebuilt, field_lines& lines) {
  // Taken before the defaults overwrite the record it lies in. It is then stored again as it was,
  // so the date does not depend on the conversion to a time and back.
  const uint32_t made = context.fru->board.mfg_date;
  ipmi_set_defaults_at(context, ipmi_minutes_to_time(made));
  context.fru->board.mfg_date = made;
  for (const auto& [key, value] : lines.fields()) apply_fmc_field(*context.fru, key, value);
  // Clears what an earlier use of the buffer may have left, so that it cannot pass for generated
  // bytes.
  std::ranges::fill(rebuilt, uint8_t{0});
  uint32_t length = 0;
  if (ipmi_generate(context.fru, rebuilt.data(), static_cast<uint32_t>(rebuilt.size()), &length) !=
      ipmi_ok) {
    lines.leave_out("the image, which -dut cannot build again");
    return;
  }
  // Only the generated length is compared; the rest of the EEPROM is judged separately below,
  // where erased 0xFF bytes do not count.
  const image_comparison comparison = compare_images(rebuilt.first(length), image);
  if (!comparison.matches()) {
    lines.leave_out(counted(comparison.differing, "a byte", "bytes") +
                    " that -dut writes otherwise, from offset " + hex_number(comparison.first));
  }
  const size_t holding = bytes_holding_data(image.subspan(length));
  if (holding != 0) lines.leave_out(counted(holding, "a byte", "bytes") + " after the image");
}

}  // namespace

std::optional<field_lines> fru_fields_of(std::span<const uint8_t> image,
                                         ipmi_parse_context& context, std::span<uint8_t> rebuilt) {
  context.image = image.data();
  context.image_size = static_cast<uint32_t>(image.size());
  if (ipmi_parse(&context) != ipmi_ok) return std::nullopt;
  const ipmi_fru& fru = *context.fru;
  field_lines lines;
  name_areas(fru, lines);
  // Without a board area there are no texts to read, and name_areas has already reported it.
  if (fru.common_header.board_offset != 0) add_board_area(fru.board, lines);
  add_rails(fru.multirecord.dc_output, lines);
  name_other_records(fru.multirecord, lines);
  // With anything left out already, the rebuilt image would differ for a known reason and the byte
  // count would only repeat it.
  if (lines.left_out().empty()) compare_rebuilt(image, context, rebuilt, lines);
  return lines;
}
