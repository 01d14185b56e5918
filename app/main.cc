#include <iostream>

#include "app/command_line.h"
#include "app/startup.h"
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
  run_i2c_command();
  return finish_run(0);
}
