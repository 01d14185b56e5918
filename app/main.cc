#include <iostream>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "app/command_line.h"
#include "app/entry.h"
#include "app/exit_status.h"
#include "app/input_guard.h"
#include "app/run_end.h"
#include "app/startup.h"
#include "cypress/cypress_eeprom_layout.h"
#include "text/outside_text.h"

namespace {

// The field files a programming run reads and the files it may write;
// -dump and -verify write nothing.
bool outputs_spare_field_files() {
  if (app.do_dump || app.do_verify) return true;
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

using eeprom_step = step_outcome (*)();

// The Cypress step, then the DUT step, of programming or of -verify: one
// whose input cannot be used ends the run there, after its summary line; one
// that failed lets the next run and makes the run a failure.
int run_eeprom_steps(eeprom_step cypress_step, eeprom_step dut_step) {
  const step_outcome cypress = cypress_step();
  if (cypress == step_outcome::stopped) {
    std::cerr << "Error programming Cypress" << std::endl;
    return exit_refused;
  }
  const step_outcome dut = dut_step();
  if (dut == step_outcome::stopped) {
    std::cerr << "Error programming DUT" << std::endl;
    return exit_refused;
  }
  return cypress == step_outcome::done && dut == step_outcome::done ? exit_success : exit_failure;
}

int program_the_board() {
  const int status = run_eeprom_steps(program_cypress_eeprom, program_dut_eeprom);
  if (status == exit_refused) return status;
  return run_i2c_command() ? status : exit_failure;
}

int run(int argc, char** argv) {
  if (!parse_command_line(argc, argv)) {
    std::cerr << "Command line incorrect" << std::endl;
    return finish_run(exit_refused);
  }
  // Before the board is touched: a refused run has changed nothing.
  if (!outputs_spare_field_files()) return finish_run(exit_refused);
  if (!start_board_library()) {
    std::cerr << "Error initializing DLL" << std::endl;
    return finish_run(exit_refused);
  }
  if (app.do_dump) {
    // What the dump finds is its report, not a failure of the run.
    dump_cypress_eeprom();
    read_dut_eeprom();
    return finish_run(exit_success);
  }
  if (app.do_verify) return finish_run(run_eeprom_steps(verify_cypress_eeprom, verify_dut_eeprom));
  return finish_run(program_the_board());
}

}  // namespace

int run_program(int argc, char** argv, bool stdout_terminal, bool stderr_terminal) {
  // Once for the run: texts from outside show their control bytes as \xNN
  // wherever a terminal would act on them.
  set_shows_terminal(std::cout, stdout_terminal);
  set_shows_terminal(std::cerr, stderr_terminal);
  return end_run([&] { return run(argc, argv); });
}
