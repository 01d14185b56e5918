/*
 * Prints a FRU record as labelled text. ipmi_dump goes through the areas in a fixed order and uses
 * the header offsets only to decide whether an area is printed. The chassis, board and product
 * functions print their numbers themselves and pass their fields to ipmi_dump_field, which chooses
 * the output by the field's type. The functions keep no state of their own between calls, and the
 * public ones return the stream they were given, so a call can be continued with <<. Lines end
 * with std::endl, which also flushes.
 */
#include "ipmi/dump.h"

#include <algorithm>
#include <cstdio>

#include "ipmi/clock.h"
#include "ipmi/dump_format.h"
#include "ipmi/field_text.h"
#include "ipmi/multirecord_dump.h"
#include "ipmi/names.h"
#include "text/outside_text.h"

namespace {

// A labelled item followed by the empty line that separates it from the next.
void dump_field_item(std::ostream& out, const char* label, const ipmi_field& field) {
  // The label has no line end of its own, so the first line reads "mfg name:Type:" and then the
  // type's name.
  out << label;
  ipmi_dump_field(out, field) << std::endl;
}

// The counts print first, so an empty list still gives two lines before the separating one.
void dump_custom_fields_item(std::ostream& out, const ipmi_field_list& list) {
  out << "Custom fields:";
  ipmi_dump_custom_fields(out, list) << std::endl;
}

// Serves the three text encodings. A failed conversion prints a fixed message in place of the
// text, and the dump goes on.
void dump_field_text(std::ostream& out, const ipmi_field& field) {
  char text[ipmi_text_size];
  if (ipmi_field_to_string(field, text) == ipmi_ok)
    out << "string:" << outside_text{text} << std::endl;
  else
    out << "string:COULD NOT CONVERT DATA TO ASCII STRING" << std::endl;
}

}  // namespace

std::ostream& ipmi_dump(std::ostream& out, const ipmi_fru& fru) {
  const ipmi_dump_format format(out);
  const ipmi_common_header& header = fru.common_header;
  out << "Common:";
  ipmi_dump_common_header(out, header) << std::endl;
  // In a default record this offset is 0, so the else line appears; fru.internal is then ignored,
  // whatever it holds.
  if (header.internal_offset != 0) {
    out << "Internal:";
    ipmi_dump_internal_area(out, fru.internal) << std::endl;
  } else {
    out << "Internal not used" << std::endl;
  }
  if (header.chassis_offset != 0) {
    out << "Chassis Info:";
    ipmi_dump_chassis_area(out, fru.chassis) << std::endl;
  } else {
    out << "Chassis info not used" << std::endl;
  }
  // A default record has offset 1 here before it is written; the value is not used to find
  // anything, as the area is already in fru.board.
  if (header.board_offset != 0) {
    out << "Board Info:";
    ipmi_dump_board_area(out, fru.board) << std::endl;
  } else {
    out << "Board info not used" << std::endl;
  }
  if (header.product_offset != 0) {
    out << "Product Info:";
    ipmi_dump_product_area(out, fru.product) << std::endl;
  } else {
    out << "Product info not used" << std::endl;
  }
  if (header.multirecord_offset != 0) {
    out << "Multirecords:";
    ipmi_dump_multirecord_area(out, fru.multirecord) << std::endl;
  } else {
    out << "Multirecords not used" << std::endl;
  }
  return out;
}

// Prints the header as the record holds it; the checksum is neither recomputed nor compared.
std::ostream& ipmi_dump_common_header(std::ostream& out, const ipmi_common_header& header) {
  const ipmi_dump_format format(out);
  out << "Format version:" << header.format_version << std::endl;
  out << "Internal use starting offset:" << header.internal_offset << std::endl;
  out << "Chassis info starting offset:" << header.chassis_offset << std::endl;
  out << "Board info starting offset:" << header.board_offset << std::endl;
  out << "Product info starting offset:" << header.product_offset << std::endl;
  out << "Multirecord starting offset:" << header.multirecord_offset << std::endl;
  out << "Checksum:" << header.checksum << std::endl;
  return out;
}

// Only the version is shown; a fixed line stands for the data.
std::ostream& ipmi_dump_internal_area(std::ostream& out, const ipmi_internal_area& area) {
  const ipmi_dump_format format(out);
  out << "Format version:" << area.format_version << std::endl;
  out << "Internal data not dumped" << std::endl;
  return out;
}

std::ostream& ipmi_dump_chassis_area(std::ostream& out, const ipmi_chassis_area& area) {
  const ipmi_dump_format format(out);
  out << "format version:" << area.format_version << std::endl;
  out << "length:" << area.length << std::endl;
  out << "type:";
  ipmi_chassis_type_name(out, area.chassis_type) << std::endl;
  dump_field_item(out, "Part number:", area.part_number);
  dump_field_item(out, "Serial number:", area.serial_number);
  dump_custom_fields_item(out, area.custom_fields);
  out << "Checksum:" << area.checksum << std::endl;
  return out;
}

std::ostream& ipmi_dump_board_area(std::ostream& out, const ipmi_board_area& area) {
  const ipmi_dump_format format(out);
  out << "format version:" << area.format_version << std::endl;
  out << "length:" << area.length << std::endl;
  out << "lang code:";
  ipmi_language_name(out, area.language) << std::endl;
  out << "mfg date:";
  ipmi_dump_mfg_date(out, area.mfg_date) << std::endl;
  dump_field_item(out, "mfg name:", area.manufacturer);
  dump_field_item(out, "product name:", area.product_name);
  dump_field_item(out, "serial number:", area.serial_number);
  dump_field_item(out, "part number:", area.part_number);
  dump_field_item(out, "fru id:", area.fru_file_id);
  dump_custom_fields_item(out, area.custom_fields);
  out << "Checksum:" << area.checksum << std::endl;
  return out;
}

std::ostream& ipmi_dump_product_area(std::ostream& out, const ipmi_product_area& area) {
  const ipmi_dump_format format(out);
  out << "format version:" << area.format_version << std::endl;
  out << "length:" << area.length << std::endl;
  out << "lang code:";
  ipmi_language_name(out, area.language) << std::endl;
  dump_field_item(out, "mfg name:", area.manufacturer);
  dump_field_item(out, "product name:", area.product_name);
  dump_field_item(out, "part model number:", area.part_model_number);
  dump_field_item(out, "version:", area.version);
  dump_field_item(out, "serial number:", area.serial_number);
  dump_field_item(out, "asset tag:", area.asset_tag);
  dump_field_item(out, "fru id:", area.fru_file_id);
  dump_custom_fields_item(out, area.custom_fields);
  out << "Checksum:" << area.checksum << std::endl;
  return out;
}

// The size line shows field.length as stored, even when it exceeds the data array. An unknown type
// gets a line saying so and no data.
std::ostream& ipmi_dump_field(std::ostream& out, const ipmi_field& field) {
  const ipmi_dump_format format(out);
  out << "Type:";
  ipmi_field_type_name(out, field.type) << std::endl;
  out << "Size of payload:" << field.length << std::endl;
  switch (field.type) {
    case IPMI_TYPE_BINARY:
      // The bound keeps the loop within data when length is larger; an empty binary field, such as
      // the default fru_file_id, prints no bytes.
      for (uint32_t i = 0; i < std::min(field.length, ipmi_field_data_size); ++i) {
        out << "Binary data:" << std::endl;
        // The conversion to unsigned makes the stream print a number; a uint8_t would come out as
        // a character.
        out << i << ':' << unsigned{field.data[i]} << std::endl;
      }
      break;
    case IPMI_TYPE_BCD:
    case IPMI_TYPE_6BIT_ASCII:
    case IPMI_TYPE_LANG_SPECIFIC:
      dump_field_text(out, field);
      break;
    default:
      out << "INVALID TYPE" << std::endl;
      break;
  }
  return out;
}

// num_found is shown but not used: the loop reads num_filled entries, and a null fields pointer
// leaves just the two counts.
std::ostream& ipmi_dump_custom_fields(std::ostream& out, const ipmi_field_list& list) {
  const ipmi_dump_format format(out);
  out << "num found:" << list.num_found << std::endl;
  out << "num filled:" << list.num_filled << std::endl;
  if (list.fields != nullptr) {
    // Called directly, not through dump_field_item, so no empty line separates one field from the
    // next.
    for (uint32_t i = 0; i < list.num_filled; ++i) ipmi_dump_field(out, list.fields[i]);
  }
  return out;
}

// For 16289474 the date in brackets is 2026/12/21:03:14:00.0000. Seconds and milliseconds are 0 in
// each date, since the stored unit is a minute.
std::ostream& ipmi_dump_mfg_date(std::ostream& out, uint32_t mfg_date) {
  const ipmi_dump_format format(out);
  const ipmi_system_time time = ipmi_minutes_to_time(mfg_date);
  // The largest count reaches the year 10162, whose fifth digit %04d does not cut off; the text
  // still fits.
  char date[96];
  // snprintf formats the date independently of the stream's own base and fill settings.
  std::snprintf(date, sizeof date, "%04d/%02u/%02u:%02u:%02u:%02u.%04u",
                static_cast<int>(time.year), static_cast<unsigned>(time.month),
                static_cast<unsigned>(time.day), static_cast<unsigned>(time.hour),
                static_cast<unsigned>(time.minute), static_cast<unsigned>(time.second),
                static_cast<unsigned>(time.millisecond));
  out << "time:" << mfg_date << " (" << date << ')' << std::endl;
  return out;
}
