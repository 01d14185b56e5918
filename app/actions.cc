#include "app/actions.h"

#include "app/app.h"
#include "dut/dut_eeprom_layout.h"
#include "eeprom/dump.h"
#include "eeprom/program.h"
#include "eeprom/save.h"
#include "eeprom/verify.h"
#include "i2c/commands.h"

namespace {

// An empty name given with -dut_image stays distinct from no option at all: the first yields an
// optional holding "", the second nullopt.
std::optional<std::string> dut_image_file() {
  return app.dut_image_given ? std::optional(app.dut_image_file) : std::nullopt;
}

// The values are matched by position, and five of them are int32_t in app, so a swapped pair would
// still compile.
i2c_command command_of_app() {
  return {app.i2c_address,    app.i2c_device_index, app.i2c_data_length,
          app.i2c_data_width, app.i2c_addr_width,   app.i2c_address_text};
}

i2c_choice choice_of_app() { return {app.do_read_i2c, app.do_write_i2c, app.do_save_i2c}; }

// The layout of the kind the board reported at start-up.
dut_eeprom_layout& dut_layout() { return app.dut_layout_choice.of_kind(app.dut_eeprom_type); }

}  // namespace

step_outcome program_cypress_eeprom() {
  return app.cy_given
             ? program_eeprom(app.cypress_layout, app.cy_file, app.cypress_eeprom, std::nullopt)
             : step_outcome::done;
}

void dump_cypress_eeprom() { dump_eeprom(app.cypress_layout, app.cypress_eeprom); }

void read_dut_eeprom() { dump_eeprom(dut_layout(), app.dut_eeprom); }

step_outcome program_dut_eeprom() {
  return app.dut_given
             ? program_eeprom(dut_layout(), app.dut_file, app.dut_eeprom, dut_image_file())
             : step_outcome::done;
}

step_outcome verify_cypress_eeprom() {
  return app.cy_given ? verify_eeprom(app.cypress_layout, app.cy_file, app.cypress_eeprom,
                                      app.eeprom_read_back, std::nullopt)
                      : step_outcome::done;
}

step_outcome verify_dut_eeprom() {
  return app.dut_given ? verify_eeprom(dut_layout(), app.dut_file, app.dut_eeprom,
                                       app.eeprom_read_back, dut_image_file())
                       : step_outcome::done;
}

bool save_cypress_eeprom() {
  return !app.save_cy_given ||
         save_eeprom(app.cypress_layout, app.save_cy_file, app.cypress_eeprom);
}

bool save_dut_eeprom() {
  return !app.save_dut_given || save_eeprom(dut_layout(), app.save_dut_file, app.dut_eeprom);
}

bool read_i2c() { return read_i2c_device(command_of_app(), app.cypress_eeprom); }

bool write_i2c() { return write_i2c_device(command_of_app(), app.cypress_eeprom); }

bool save_i2c() { return save_i2c_device(command_of_app(), app.cypress_eeprom); }

bool run_i2c_command() { return run_i2c(choice_of_app(), command_of_app(), app.cypress_eeprom); }

std::string dut_output_file() { return dut_output_file(dut_image_file()); }

std::optional<std::string> i2c_output_file() {
  return i2c_output_file(choice_of_app(), command_of_app());
}
