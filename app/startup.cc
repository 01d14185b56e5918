/*
 * Brings the board library up before a run and shuts it down afterwards. The start leaves what it
 * finds, the enumeration's results and the DUT EEPROM type, in the global app; the end passes the
 * run's exit code through unchanged.
 */
#include "app/startup.h"

#include <iostream>

#include "app/app.h"
#include "board/kxdll.h"
#include "io/banner.h"

int32_t board_callback(void*, int32_t, void*) { return 1; }

namespace {

// A result of 0 counts as failure and any other value as success.
bool step(int32_t result, const char* failure) {
  if (result == 0) std::cerr << failure << std::endl;
  return result != 0;
}

}  // namespace

bool start_board_library() {
  // The || chain stops at the first failed step, so the later calls are not made and one failure
  // line is written.
  if (!step(KxDebugModuleModifyAll(1), "KxDebugModuleModifyAll failed") ||
      !step(KxBoardConfigureGuiChangeCallback(board_callback),
            "KxBoardConfigureGuiChangeCallback failed") ||
      !step(KxBoardConfigureDllEventCallback(board_callback),
            "KxBoardConfigureDllEventCallback failed") ||
      !step(KxBoardEnum(&app.board_enum_out1, &app.board_enum_out2, app.board_enum_out3),
            "KxBoardEnum failed")) {
    return false;
  }

  print_banner(std::cout, "Get DUT EEPROM type");
  // This failure is told on standard output, unlike those of the steps above, which go to standard
  // error.
  if (KxBoardGetDutEEPROMType(0, 0, &app.dut_eeprom_type) == 0) {
    std::cout << "Could not get type.  Fatal error." << std::endl;
    return false;
  }
  std::cout << "Type:" << app.dut_eeprom_type << std::endl;
  return true;
}

int finish_run(int exit_code) {
  KxBoardShutdown();
  std::cout << std::endl << std::endl;
  std::cout << "****" << std::endl;
  std::cout << "Don't forget to try \"cardstamp.exe -h\" for some helpful options" << std::endl;
  std::cout << "and some explanations." << std::endl;
  std::cout << "****" << std::endl;
  std::cout << std::endl;
  return exit_code;
}
