/*
 * Prints a headline and the same fixed causes for both a failed DUT read and a failed write.
 */
#include "dut/failure_causes.h"

#include <iostream>

void print_failure_causes(std::string_view headline) {
  std::cout << headline << std::endl;
  for (const char* cause : {"capture board not connected", "capture board does not have power",
                            "dut board not connected"}) {
    std::cout << '\t' << cause << std::endl;
  }
}
