// Arbitrary bytes of any size through ipmi_parse, with a freshly wired
// context for every input, and a parsed record through ipmi_dump. The input
// is copied into a heap block of exactly its size, so the sanitizer reports
// any read beyond the image; after the parse the record's invariants must
// hold, whatever the result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ipmi/defaults.h"
#include "ipmi/dump.h"
#include "ipmi/parser.h"
#include "tests/fuzzing.h"

namespace {

// Shared by all inputs; the checks below compare the record's pointers with the addresses of these
// tables.
ipmi_tables tables;
ipmi_fru fru;

// Holds for fields that were not read too, since ipmi_parse zeroes the record first and type 0
// with length 0 passes.
void check_field(const ipmi_field& field) {
  fuzzing::check(field.type >= IPMI_TYPE_BINARY && field.type <= IPMI_TYPE_LANG_SPECIFIC);
  fuzzing::check(field.length <= ipmi_field_max_length);
}

// Returns the entries the list holds; they must lie in the custom-field table.
uint32_t check_custom_fields(const ipmi_field_list& list) {
  fuzzing::check(list.num_filled <= list.num_found);
  // A list with nothing stored may have a null pointer, so it must not reach the range checks.
  if (list.num_filled == 0) {
    return 0;
  }
  fuzzing::check(list.fields >= tables.custom_fields);
  // The whole run must fit, not just its first entry: four entries starting at index 30 of a
  // 32-entry table would fail here.
  fuzzing::check(list.fields + list.num_filled <= tables.custom_fields + ipmi_table_entries);
  for (uint32_t i = 0; i < list.num_filled; ++i) {
    check_field(list.fields[i]);
  }
  return list.num_filled;
}

template <class Record>
void check_records(const ipmi_multirecord_list<Record>& list, const Record* table) {
  fuzzing::check(list.num_filled <= list.num_found);
  fuzzing::check(list.num_filled <= ipmi_table_entries);
  // Null is right when the parse never reached the multirecord area; once entries are stored, the
  // list must start at its table's first entry.
  fuzzing::check(list.records == nullptr || list.records == table);
  fuzzing::check(list.num_filled == 0 || list.records == table);
}

void check_record(const ipmi_parse_context& context) {
  for (const ipmi_field* field :
       {&fru.chassis.part_number, &fru.chassis.serial_number, &fru.board.manufacturer,
        &fru.board.product_name, &fru.board.serial_number, &fru.board.part_number,
        &fru.board.fru_file_id, &fru.product.manufacturer, &fru.product.product_name,
        &fru.product.part_model_number, &fru.product.version, &fru.product.serial_number,
        &fru.product.asset_tag, &fru.product.fru_file_id}) {
    check_field(*field);
  }
  // The three areas share one table, so their stored counts must add up to the distance the
  // context's cursor moved. With 1, 2 and 1 entries, the cursor stands at entry 4 and the capacity
  // is 4 lower.
  const uint32_t stored = check_custom_fields(fru.chassis.custom_fields) +
                          check_custom_fields(fru.board.custom_fields) +
                          check_custom_fields(fru.product.custom_fields);
  fuzzing::check(context.custom_field_table == tables.custom_fields + stored);
  fuzzing::check(context.custom_field_capacity == ipmi_table_entries - stored);

  const ipmi_multirecord_area& multi = fru.multirecord;
  check_records(multi.power_supply, tables.power_supply);
  check_records(multi.dc_output, tables.dc_output);
  check_records(multi.dc_load, tables.dc_load);
  check_records(multi.management_access, tables.management_access);
  check_records(multi.oem, tables.oem);
  check_records(multi.generic, tables.generic);
  // The payload starts with a three-byte manufacturer id, so a shorter OEM record must have failed
  // the parse instead of being stored.
  for (uint32_t i = 0; i < multi.oem.num_filled; ++i) {
    fuzzing::check(multi.oem.records[i].header.length >= 3);
  }
  for (uint32_t i = 0; i < multi.management_access.num_filled; ++i) {
    const uint32_t type = multi.management_access.records[i].access_type;
    fuzzing::check(type >= MANAGEMENT_ACCESS_SYSTEM_MANAGEMENT_URL && type <= MANAGEMENT_ACCESS_ID);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The image size is passed as 32 bits; a larger size would be cut down by the cast and no longer
  // match the block.
  if (size > UINT32_MAX) {
    return 0;
  }
  const auto image = std::make_unique<uint8_t[]>(size);
  // An empty input may come with a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (size != 0) {
    std::memcpy(image.get(), data, size);
  }
  ipmi_parse_context context{};
  ipmi_wire_context(context, tables, fru, image.get(), static_cast<uint32_t>(size));
  const int result = ipmi_parse(&context);
  fuzzing::check(result == ipmi_ok || result == ipmi_error);
  // Below the common header's 8 bytes ipmi_parse returns before it clears the record, so fru still
  // holds an earlier input's data, which does not match the freshly wired cursor.
  if (size >= 8) {
    check_record(context);
  }
  if (result == ipmi_ok) {
    ipmi_dump(fuzzing::discarding_stream(), fru);
  }
  return 0;
}
