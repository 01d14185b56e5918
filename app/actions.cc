#include "app/actions.h"

#include <iostream>

#include "app/app.h"
#include "cypress/dump.h"
#include "cypress/program.h"
#include "dut/display.h"
#include "dut/fmc_fields.h"
#include "dut/program.h"
#include "dut/tagged_dump.h"
#include "dut/tagged_image.h"
#include "i2c/commands.h"

namespace {

std::optional<std::string> dut_image_file() {
  return app.dut_image_given ? std::optional(app.dut_image_file) : std::nullopt;
}

i2c_command command_of_app() {
  return {app.i2c_address,    app.i2c_device_index, app.i2c_data_length,
          app.i2c_data_width, app.i2c_addr_width,   app.i2c_address_text};
}

i2c_choice choice_of_app() { return {app.do_read_i2c, app.do_write_i2c, app.do_save_i2c}; }

}  // namespace

step_outcome program_cypress_eeprom() {
  return app.cy_given ? program_cypress(app.cy_file, app.cypress_eeprom) : step_outcome::done;
}

void dump_cypress_eeprom() {
  if (dump_cypress(app.cypress_eeprom)) app.cypress_has_dut_image = true;
}

void read_dut_eeprom() {
  read_dut(app.dut_eeprom, app.dut_eeprom_type, app.fru_context, app.cypress_has_dut_image);
}

void dump_fmc_dut_eeprom() { dump_fmc(app.fru_context); }

void dump_tagged_dut_eeprom() { dump_tagged_image(std::cout, app.dut_eeprom); }

size_t build_tagged_dut_image() { return build_tagged_image_from(app.dut_file, app.dut_eeprom); }

size_t parse_fmc_dut_fields() { return parse_fmc_fields(app.dut_file, app.fru, app.dut_eeprom); }

step_outcome program_dut_eeprom() {
  return app.dut_given ? program_dut({app.dut_file, dut_image_file(), app.dut_eeprom_type,
                                      app.dut_eeprom, app.fru})
                       : step_outcome::done;
}

bool read_i2c() { return read_i2c_device(command_of_app(), app.cypress_eeprom); }

bool write_i2c() { return write_i2c_device(command_of_app(), app.cypress_eeprom); }

bool save_i2c() { return save_i2c_device(command_of_app(), app.cypress_eeprom); }

bool run_i2c_command() {
  return run_i2c(choice_of_app(), command_of_app(), app.cypress_eeprom);
}

std::string dut_output_file() { return dut_output_file(dut_image_file()); }

std::optional<std::string> i2c_output_file() {
  return i2c_output_file(choice_of_app(), command_of_app());
}
