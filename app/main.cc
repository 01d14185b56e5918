#include <iostream>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "app/command_line.h"
#include "app/entry.h"
#include "app/input_guard.h"
#include "app/run_end.h"
#include "app/startup.h"
#include "cypress/program.h"
#include "text/outside_text.h"

namespace {

// The field files a programming run reads and the files it may write.
bool outputs_spare_field_files() {
  if (app.do_dump) return true;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  if (app.cy_given) {
    inputs.push_back(app.cy_file);
    outputs.push_back(cypress_copy_file);
  }
  if (app.dut_given) {
    inputs.push_back(app.dut_file);
    outputs.push_back(dut_output_file());
  }
  if (const auto save_file = i2c_output_file()) outputs.push_back(*save_file);
  return outputs_spare_inputs(inputs, outputs);
}

int run(int argc, char** argv) {
  if (!parse_command_line(argc, argv)) {
    std::cerr << "Command line incorrect" << std::endl;
    return finish_run(-1);
  }
  // Before the board is touched: a refused run has changed nothing.
  if (!outputs_spare_field_files()) return finish_run(-1);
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

}  // namespace

int run_program(int argc, char** argv, bool stdout_terminal, bool stderr_terminal) {
  // Once for the run: texts from outside show their control bytes as \xNN
  // wherever a terminal would act on them.
  set_shows_terminal(std::cout, stdout_terminal);
  set_shows_terminal(std::cerr, stderr_terminal);
  return end_run([&] { return run(argc, argv); });
}
