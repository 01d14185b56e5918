#include <iostream>

#include "app/app.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "cypress/dump.h"
#include "cypress/program.h"
#include "dut/display.h"
#include "dut/program.h"
#include "i2c/i2c.h"

int main(int argc, char** argv) {
  if (!parse_command_line(argc, argv)) {
    std::cerr << "Command line incorrect" << std::endl;
    return finish_run(-1);
  }
  if (!start_board_library()) {
    std::cerr << "Error initializing DLL" << std::endl;
    return finish_run(-1);
  }
  if (app.do_dump) {
    dump_cypress_eeprom();
    read_dut_eeprom();
    return finish_run(0);
  }
  if (!program_cypress_eeprom()) {
    std::cerr << "Error programming Cypress" << std::endl;
    return finish_run(-1);
  }
  if (!program_dut_eeprom()) {
    std::cerr << "Error programming DUT" << std::endl;
    return finish_run(-1);
  }
  run_i2c_command();
  return finish_run(0);
}
