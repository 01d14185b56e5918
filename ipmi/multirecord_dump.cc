/*
 * Prints a multirecord area as labelled text lines. The area dump goes through six typed lists in
 * a fixed order and hands their stored entries to the matching record dump, which prints the
 * header first and then its own values. The public functions construct an ipmi_dump_format on the
 * stream before they write, and return the stream so that calls can be chained. DC output and DC
 * load share one template for their common values and the lists share another, so a change there
 * shows in several places of the text.
 */
#include "ipmi/multirecord_dump.h"

#include <charconv>
#include <string_view>

#include "ipmi/dump_format.h"
#include "ipmi/names.h"

namespace {

// The nominal voltage is a 16-bit two's-complement number in the image; the
// record may hold it either sign-extended or as the raw 16 bits.
int nominal_voltage(int32_t stored) {
  // Keeping the low 16 bits and reading them as signed makes both forms equal: a stored 0xFB50
  // (64336) and a stored -1200 both give -1200, which is -12 V in 10 mV units.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(stored)));
}

// The label has no line end, so the header's ID line continues it. The header dump ends its own
// last line, so the extra line end here leaves a blank line before the values.
void dump_record_start(std::ostream& out, const ipmi_multirecord_header& header) {
  out << "Header:";
  ipmi_dump_multirecord_header(out, header);
  out << std::endl;
}

// The DC output and DC load records share everything after the standby flag.
template <class Record>
void dump_dc_values(std::ostream& out, const Record& record) {
  // Record may be any type with these member names; no common base is needed. Only the nominal
  // voltage goes through the sign conversion, the other values print as the record holds them.
  out << "Output number:" << record.output_number << std::endl;
  out << "Nominal voltage in 10mV units:" << nominal_voltage(record.nominal_voltage) << std::endl;
  out << "Max negative voltage deviation in 10mV units:" << record.max_negative_deviation
      << std::endl;
  out << "Max positive voltage deviation in 10mV units:" << record.max_positive_deviation
      << std::endl;
  out << "Ripple and noise peak to peak:" << record.ripple_and_noise << std::endl;
  out << "Minimum current draw:" << record.min_current_draw << std::endl;
  out << "Maximum current draw:" << record.max_current_draw << std::endl;
}

// The texts that differ between the lists: two for the counts and one put in front of a record.
// The callers here pass string literals, so the views stay valid.
struct list_labels {
  std::string_view found;
  std::string_view filled;
  std::string_view prefix;
};

// Prints both counts, then the stored records through dump_record. The loop is bounded by
// num_filled, not num_found: with 7 found and 4 filled, both numbers appear and records 0 to 3
// follow. The caller must make sure that a non-null records holds at least num_filled entries.
// Record is deduced from the list and from the function, so a dump function for another record
// type does not compile.
template <class Record>
void dump_list(std::ostream& out, const ipmi_multirecord_list<Record>& list,
               const list_labels& labels,
               std::ostream& (*dump_record)(std::ostream&, const Record&)) {
  out << labels.found << list.num_found << std::endl;
  out << labels.filled << list.num_filled << std::endl;
  // A list without storage has nothing to show, whatever its count says.
  if (list.records == nullptr) return;
  for (uint32_t i = 0; i < list.num_filled; ++i) {
    // No line end follows, so the prefix shares a line with the start of the record, as in
    // "Output:Header:ID:".
    out << labels.prefix;
    dump_record(out, list.records[i]);
  }
}

}  // namespace

// Records come out grouped by kind, so the text does not show how kinds were interleaved in the
// image. A list without stored records still prints its two counts.
std::ostream& ipmi_dump_multirecord_area(std::ostream& out, const ipmi_multirecord_area& area) {
  const ipmi_dump_format format(out);
  dump_list(out, area.power_supply,
            {"Number of power supply information structures found:",
             "Number of power supply information structures filled:", "Info:"},
            ipmi_dump_power_supply_info);
  dump_list(out, area.dc_output,
            {"Number of DC output structures found:", "Number of DC output structures filled:",
             "Output:"},
            ipmi_dump_dc_output);
  dump_list(
      out, area.dc_load,
      {"Number of DC load structures found:", "Number of DC load structures filled:", "Load:"},
      ipmi_dump_dc_load);
  dump_list(out, area.management_access,
            {"Number of management structures found:", "Number of management structures filled:",
             "Management:"},
            ipmi_dump_management_access);
  dump_list(out, area.oem,
            {"Number of OEM structures found:", "Number of OEM structures filled:", "OEM:"},
            ipmi_dump_oem_record);
  dump_list(out, area.generic,
            {"Number of generic structures found:", "Number of generic structures filled:", "OEM:"},
            ipmi_dump_generic_record);
  return out;
}

std::ostream& ipmi_dump_multirecord_header(std::ostream& out,
                                           const ipmi_multirecord_header& header) {
  const ipmi_dump_format format(out);
  out << "ID:";
  // The name function returns the stream, which lets the line end be chained to it.
  ipmi_multirecord_type_name(out, header.type_id) << std::endl;
  out << "rev:" << header.rev << std::endl;
  out << "length:" << header.length << std::endl;
  out << "record checksum:" << header.record_checksum << std::endl;
  out << "header checksum:" << header.header_checksum << std::endl;
  return out;
}

std::ostream& ipmi_dump_power_supply_info(std::ostream& out, const ipmi_power_supply_info& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  out << "Watts:" << record.watts << std::endl;
  out << "Peak VA:" << record.peak_va << std::endl;
  out << "Inrush current:" << record.inrush_current << std::endl;
  out << "Inrush interval in ms:" << record.inrush_interval_ms << std::endl;
  // The voltages are not scaled; the unit is only in the label, so 1200 here stands for 12 V.
  out << "Low end input voltage range 1 in 10mV units:" << record.low_input_voltage_1 << std::endl;
  out << "High end input voltage range 1 in 10mV units:" << record.high_input_voltage_1
      << std::endl;
  out << "Low end input voltage range 2 in 10mV units:" << record.low_input_voltage_2 << std::endl;
  out << "High end input voltage range 2 in 10mV units:" << record.high_input_voltage_2
      << std::endl;
  out << "Low end input frequency range:" << record.low_input_frequency << std::endl;
  out << "High end input frequency range:" << record.high_input_frequency << std::endl;
  out << "AC drop tolerance:" << record.ac_drop_tolerance << std::endl;
  out << "Tach pulses/predictive fail polarity:" << record.tach_pulses_polarity << std::endl;
  out << "Hot swap support:" << record.hot_swap_support << std::endl;
  out << "Autoswitch:" << record.autoswitch << std::endl;
  out << "Power factor correction:" << record.power_factor_correction << std::endl;
  out << "Predictive fail support:" << record.predictive_fail_support << std::endl;
  out << "Peak wattage hold time:" << record.peak_wattage_hold_time << std::endl;
  out << "Peak wattage:" << record.peak_wattage << std::endl;
  out << "Voltage 1:";
  ipmi_voltage_name(out, record.voltage_1) << std::endl;
  out << "Voltage 2:";
  ipmi_voltage_name(out, record.voltage_2) << std::endl;
  out << "Combined wattage:" << record.combined_wattage << std::endl;
  out << "Predictive fail tach lower threshold:" << record.predictive_fail_tach_threshold
      << std::endl;
  return out;
}

std::ostream& ipmi_dump_dc_output(std::ostream& out, const ipmi_dc_output& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  out << "Standby:" << record.standby << std::endl;
  dump_dc_values(out, record);
  return out;
}

std::ostream& ipmi_dump_dc_load(std::ostream& out, const ipmi_dc_load& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  dump_dc_values(out, record);
  return out;
}

std::ostream& ipmi_dump_management_access(std::ostream& out, const ipmi_management_access& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  out << "Access:";
  ipmi_management_access_type_name(out, record.access_type) << std::endl;
  // All 16 data bytes are printed whatever length the header gives. The conversion to unsigned
  // makes a byte print as a number, 99 rather than the letter c.
  for (unsigned i = 0; i < 16; ++i)
    out << "data[" << i << "]: " << unsigned{record.data[i]} << std::endl;
  return out;
}

// The hexadecimal form is formatted apart from the stream, so the stream's
// base never changes.
std::ostream& ipmi_dump_oem_record(std::ostream& out, const ipmi_oem_record& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  // Eight characters hold any 32-bit value in hexadecimal. to_chars writes no terminating zero, so
  // the text is delimited by the returned end pointer; an id of 343 prints as 343[157].
  char hex[8];
  const char* end = std::to_chars(hex, hex + sizeof hex, record.manufacturer_id, 16).ptr;
  out << "Manufacture ID:" << record.manufacturer_id << '['
      << std::string_view(hex, static_cast<size_t>(end - hex)) << ']' << "Data is OEM specific"
      << std::endl;
  return out;
}

std::ostream& ipmi_dump_generic_record(std::ostream& out, const ipmi_generic_record& record) {
  const ipmi_dump_format format(out);
  dump_record_start(out, record.header);
  out << "Data format is unknown" << std::endl;
  return out;
}
