// The one application record of a run: the settings from the command line,
// the board library's answers and every buffer the actions work in.
#ifndef CARDSTAMP_APP_APP_H
#define CARDSTAMP_APP_APP_H

#include <cstdint>
#include <optional>
#include <string>

#include "board/kxdll.h"
#include "ipmi/ipmi.h"

struct App {
  // Wires the FRU tables to the record and gives the record its defaults,
  // which reads the clock once. The record points into the object itself,
  // so an App is never copied.
  App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int32_t board_enum_out1 = 0;
  int32_t board_enum_out2 = 0;
  uint8_t board_enum_out3[16] = {};
  std::string top_dir;
  bool cy_given = false;
  std::string cy_file;
  bool dut_given = false;
  std::string dut_file;
  bool dut_image_given = false;
  std::string dut_image_file;
  uint8_t cypress_eeprom[KX_EEPROM_SIZE] = {};  // also the I2C data buffer
  uint8_t dut_eeprom[KX_EEPROM_SIZE] = {};      // also the FRU image buffer
  bool cypress_has_dut_image = false;
  bool do_dump = false;
  bool do_read_i2c = false;
  bool do_write_i2c = false;
  bool do_save_i2c = false;
  int32_t i2c_address = 0;
  int32_t i2c_data_length = 0;
  int32_t i2c_data_width = 0;
  int32_t i2c_addr_width = 0;
  int32_t i2c_device_index = 0;
  std::optional<std::string> i2c_address_text;  // the address argument as typed
  int32_t dut_eeprom_type = 0;
  ipmi_fru fru = {};
  ipmi_parse_context fru_context = {};  // its image is dut_eeprom
  ipmi_tables fru_tables = {};
};

extern App app;

#endif
