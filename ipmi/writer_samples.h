// Records for the writer's tests and benchmark: the start-up default with a
// fixed manufacturing date, and additions that use every area, every record
// kind, or about 1 KiB of image.
#ifndef CARDSTAMP_IPMI_WRITER_SAMPLES_H
#define CARDSTAMP_IPMI_WRITER_SAMPLES_H

#include <cstdint>
#include <cstring>
#include <string>

#include "ipmi/clock.h"
#include "ipmi/defaults.h"
#include "ipmi/field_write.h"
#include "ipmi/record.h"

// 2026-12-21 03:14 UTC, written as the date bytes C2 8E F8.
inline constexpr uint32_t sample_mfg_date = 16289474;

// The default record and its storage. The context points into the object,
// so it is neither copied nor moved.
struct sample_fru {
  ipmi_tables tables;
  ipmi_fru fru;
  ipmi_parse_context context;

  sample_fru() {
    ipmi_wire_context(context, tables, fru, nullptr, 0);
    ipmi_set_defaults_at(context, ipmi_minutes_to_time(sample_mfg_date));
  }
  sample_fru(const sample_fru&) = delete;
  sample_fru& operator=(const sample_fru&) = delete;

  ipmi_dc_output& dc_output(uint32_t index) { return tables.dc_output[index]; }

  // Custom fields come from the one shared table, area after area.
  ipmi_field_list custom_fields(uint32_t first, uint32_t count) {
    return {count, count, count == 0 ? nullptr : tables.custom_fields + first};
  }
};

// FMC rails, 10 mV units, for the six default DC outputs.
inline constexpr int32_t sample_rails[6] = {330, -1200, 250, 180, 1200, 500};

inline void set_sample_rails(sample_fru& sample) {
  for (uint32_t i = 0; i < 6; ++i) {
    sample.dc_output(i).nominal_voltage = sample_rails[i];
  }
}

// Chassis and product areas in front of and behind the board area, each area
// with custom fields.
inline void use_every_area(sample_fru& sample) {
  ipmi_fru& fru = sample.fru;
  ipmi_field* custom = sample.tables.custom_fields;
  fru.common_header.chassis_offset = 1;
  fru.chassis.format_version = 1;
  fru.chassis.chassis_type = IPMI_CHASSIS_RACK_MOUNT_CHASSIS;
  ipmi_set_string("CH-PART", fru.chassis.part_number);
  ipmi_set_string("CH-SERIAL", fru.chassis.serial_number);
  ipmi_set_string("chassis custom", custom[0]);
  fru.chassis.custom_fields = sample.custom_fields(0, 1);

  ipmi_set_string("Rev B", custom[1]);
  ipmi_set_string("lot 42", custom[2]);
  fru.board.custom_fields = sample.custom_fields(1, 2);

  fru.common_header.product_offset = 1;
  ipmi_product_area& product = fru.product;
  product.format_version = 1;
  ipmi_set_string("QVR Labs", product.manufacturer);
  ipmi_set_string("Capture Kit", product.product_name);
  ipmi_set_string("CK-100", product.part_model_number);
  ipmi_set_string("1.2", product.version);
  ipmi_set_string("PS-0001", product.serial_number);
  ipmi_set_string("asset 7", product.asset_tag);
  product.fru_file_id.type = IPMI_TYPE_BINARY;
  ipmi_set_string("product custom", custom[3]);
  product.custom_fields = sample.custom_fields(3, 1);
}

// One record of each kind besides the default DC outputs.
inline void use_every_record_kind(sample_fru& sample) {
  ipmi_tables& tables = sample.tables;
  ipmi_multirecord_area& area = sample.fru.multirecord;

  ipmi_power_supply_info& supply = tables.power_supply[0];
  supply.header.type_id = IPMI_MULTI_POWER_SUPPLY_INFO;
  supply.watts = 1200;
  supply.peak_va = 0x0102;
  supply.inrush_current = 5;
  supply.inrush_interval_ms = 6;
  supply.low_input_voltage_1 = 9000;
  supply.high_input_voltage_1 = 26400;
  supply.low_input_voltage_2 = 1000;
  supply.high_input_voltage_2 = 2000;
  supply.low_input_frequency = 47;
  supply.high_input_frequency = 63;
  supply.ac_drop_tolerance = 20;
  supply.tach_pulses_polarity = 1;
  supply.autoswitch = 1;
  supply.power_factor_correction = 1;
  supply.peak_wattage = 0x345;
  supply.peak_wattage_hold_time = 10;
  supply.voltage_1 = 2;  // 5 V
  supply.voltage_2 = 3;  // 3.3 V
  supply.combined_wattage = 3000;
  supply.predictive_fail_tach_threshold = 9;
  area.power_supply = {1, 1, tables.power_supply};

  ipmi_dc_load& load = tables.dc_load[0];
  load.header.type_id = IPMI_MULTI_DC_LOAD;
  load.output_number = 7;
  load.nominal_voltage = 500;
  load.max_negative_deviation = 10;
  load.max_positive_deviation = 20;
  load.ripple_and_noise = 30;
  load.min_current_draw = 40;
  load.max_current_draw = 50;
  area.dc_load = {1, 1, tables.dc_load};

  // Base compatibility: manufacturer id, entity id, base, code start, mask.
  ipmi_generic_record& generic = tables.generic[0];
  generic.header.type_id = IPMI_MULTI_BASE_COMPATIBILITY;
  const uint8_t compatibility[] = {0x12, 0xAB, 0x00, 0x01, 0x02, 0x03, 0x04};
  std::memcpy(generic.data, compatibility, sizeof compatibility);
  generic.header.length = sizeof compatibility;
  area.generic = {1, 1, tables.generic};

  ipmi_management_access& access = tables.management_access[0];
  access.header.type_id = IPMI_MULTI_MANAGEMENT_ACCESS;
  access.access_type = MANAGEMENT_ACCESS_SYSTEM_NAME;
  std::memcpy(access.data, "host-7", 6);
  access.header.length = 1 + 6;
  area.management_access = {1, 1, tables.management_access};

  ipmi_oem_record& oem = tables.oem[0];
  oem.header.type_id = 0xC5;
  oem.manufacturer_id = 0x0012AB;
  oem.data[0] = 0xDE;
  oem.data[1] = 0xAD;
  oem.header.length = 3 + 2;
  area.oem = {1, 1, tables.oem};
}

// About 1 KiB of image (1020 bytes): ten board custom fields of 63
// characters and two OEM records of 99 payload bytes beside the defaults.
inline void fill_about_one_kib(sample_fru& sample) {
  constexpr uint32_t custom_count = 10;
  for (uint32_t i = 0; i < custom_count; ++i) {
    std::string text = "custom field " + std::to_string(i) + " ";
    text.resize(ipmi_field_max_length, static_cast<char>('a' + i));
    ipmi_set_string(text.c_str(), sample.tables.custom_fields[i]);
  }
  sample.fru.board.custom_fields = sample.custom_fields(0, custom_count);

  for (uint32_t i = 0; i < 2; ++i) {
    ipmi_oem_record& oem = sample.tables.oem[i];
    oem.header.type_id = 0xC0 + i;
    oem.manufacturer_id = 0x000100 + i;
    for (uint32_t byte = 0; byte < 96; ++byte) {
      oem.data[byte] = static_cast<uint8_t>(byte * 7 + i);
    }
    oem.header.length = 3 + 96;
  }
  sample.fru.multirecord.oem = {2, 2, sample.tables.oem};
}

#endif
