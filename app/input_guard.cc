#include "app/input_guard.h"

#include <sys/stat.h>

#include <iostream>

#include "text/outside_text.h"

bool same_file(const std::string& first, const std::string& second) {
  struct stat first_status {};
  struct stat second_status {};
  return stat(first.c_str(), &first_status) == 0 && stat(second.c_str(), &second_status) == 0 &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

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
