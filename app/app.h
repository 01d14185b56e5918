// The one application record of a run: the settings from the command line,
// the board library's answers and every buffer the actions work in.
#ifndef CARDSTAMP_APP_APP_H
#define CARDSTAMP_APP_APP_H

#include <cstdint>
#include <optional>
#include <string>

#include "board/kxdll.h"
#include "cypress/cypress_eeprom_layout.h"
#include "dut/dut_layouts.h"
#include "ipmi/ipmi.h"

struct app_record {
  // Wires the FRU tables to the record and gives the record its defaults,
  // which reads the clock once. The record points into the object itself,
  // so an app_record is never copied.
  app_record();
  app_record(const app_record&) = delete;
  app_record& operator=(const app_record&) = delete;

  // Written by start_board_library from KxBoardEnum; kept, never read.
  int32_t board_enum_out1 = 0;
  int32_t board_enum_out2 = 0;
  uint8_t board_enum_out3[16] = {};
  // Written by the command line (-l); kept, never read.
  std::string top_dir;
  // Written by the command line; read by the Cypress adapters and main's
  // check that no output replaces an input.
  bool cy_given = false;
  std::string cy_file;
  // Written by the command line; read by the DUT adapters and main's check.
  bool dut_given = false;
  std::string dut_file;
  // Written by the command line; read by the DUT programming and -verify
  // adapters and dut_output_file.
  bool dut_image_given = false;
  std::string dut_image_file;
  // Written by the command line; read by main and the save adapters.
  bool save_cy_given = false;
  std::string save_cy_file;
  bool save_dut_given = false;
  std::string save_dut_file;
  // Written and read by the Cypress adapters and the I2C commands, whose
  // data buffer it is too.
  uint8_t cypress_eeprom[KX_EEPROM_SIZE] = {};
  // Written and read by the DUT adapters; the FMC layout parses it through
  // fru_context, whose image it is.
  uint8_t dut_eeprom[KX_EEPROM_SIZE] = {};
  // Written by cypress_layout's reads; read by the DUT layouts' reads.
  bool cypress_has_dut_image = false;
  // Written by the command line; read by main.
  bool do_dump = false;
  bool do_verify = false;
  // Written by the -verify adapters: the EEPROM, or the -dut_image file, as
  // read to compare with the image built.
  uint8_t eeprom_read_back[KX_EEPROM_SIZE] = {};
  // Written by the command line; read by run_i2c_command and i2c_output_file.
  bool do_read_i2c = false;
  bool do_write_i2c = false;
  bool do_save_i2c = false;
  // Written by the command line; read by the I2C adapters, which pass a copy.
  int32_t i2c_address = 0;
  int32_t i2c_data_length = 0;
  int32_t i2c_data_width = 0;
  int32_t i2c_addr_width = 0;
  int32_t i2c_device_index = 0;
  std::optional<std::string> i2c_address_text;  // the address argument as typed
  // Written by start_board_library; read by the DUT adapters, which choose
  // their layout by it.
  int32_t dut_eeprom_type = 0;
  // Given its defaults by the constructor; written by the FMC layout's
  // build from dut.txt and by its parse of the EEPROM for -dump and
  // -save_dut (the build and -dump print it).
  ipmi_fru fru = {};
  // Wired by the constructor; used by the FMC layout.
  ipmi_parse_context fru_context = {};  // its image is dut_eeprom
  // The storage of fru's tables, reached only through fru and fru_context.
  ipmi_tables fru_tables = {};
  // The Cypress EEPROM's layout, and the DUT EEPROM's two, of which
  // dut_eeprom_type chooses one; their reads set and read
  // cypress_has_dut_image.
  cypress_eeprom_layout cypress_layout{cypress_has_dut_image};
  dut_layouts dut_layout_choice{fru_context, cypress_has_dut_image};
};

extern app_record app;

#endif
