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

// A run that reads the EEPROMs and programs nothing.
bool reads_only() { return app.do_dump || app.save_cy_given || app.save_dut_given; }

// The files the run may write; -verify writes none.
std::vector<std::string> outputs_of_the_run() {
  std::vector<std::string> outputs;
  if (app.do_verify) return outputs;
  if (reads_only()) {
    if (app.save_cy_given) outputs.push_back(app.save_cy_file);
    if (app.save_dut_given) outputs.push_back(app.save_dut_file);
    return outputs;
  }
  if (app.cy_given) outputs.push_back(cypress_copy_file);
  if (app.dut_given) outputs.push_back(dut_output_file());
  if (const auto save_file = i2c_output_file()) outputs.push_back(*save_file);
  return outputs;
}

// The field files the command line names stay as they are, also in a run
// that ignores them: a save over one would destroy the operator's file; and
// one save does not replace the other.
bool outputs_spare_field_files() {
  std::vector<std::string> inputs;
  if (app.cy_given) inputs.push_back(app.cy_file);
  if (app.dut_given) inputs.push_back(app.dut_file);
  if (!outputs_spare_inputs(inputs, outputs_of_the_run())) return false;
  return !(app.save_cy_given && app.save_dut_given) ||
         saves_name_two_files(app.save_cy_file, app.save_dut_file);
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

// -dump, then the saves: what the dump finds is its report, not a failure
// of the run; a save that did not keep everything is one.
int read_the_board() {
  if (app.do_dump) {
    dump_cypress_eeprom();
    read_dut_eeprom();
  }
  const bool cypress_saved = save_cypress_eeprom();
  const bool dut_saved = save_dut_eeprom();
  return cypress_saved && dut_saved ? exit_success : exit_failure;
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
  if (reads_only()) return finish_run(read_the_board());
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
