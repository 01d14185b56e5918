/*
 * Compares each output with each input through same_file, so by identity rather than spelling, and
 * stops at the first match; an empty list on either side passes.
 */
#include "app/input_guard.h"

#include <iostream>

#include "text/outside_text.h"

bool outputs_spare_inputs(const std::vector<std::string>& inputs,
                          const std::vector<std::string>& outputs) {
  for (const std::string& output : outputs) {
    for (const std::string& input : inputs) {
      if (!same_file(output, input)) continue;
      std::cerr << outside_text{output} << ": would replace the field file " << outside_text{input}
                << std::endl;
      return false;
    }
  }
  return true;
}
