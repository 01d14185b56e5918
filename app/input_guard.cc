#include "app/input_guard.h"

#include <filesystem>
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

namespace {

// Both names as the system would reach them: "f" and "./f" are one file
// also before either exists.
std::filesystem::path reached(const std::string& name, std::error_code& error) {
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  return error ? absolute : std::filesystem::weakly_canonical(absolute, error);
}

bool same_destination(const std::string& first, const std::string& second) {
  std::error_code first_error;
  std::error_code second_error;
  const std::filesystem::path first_path = reached(first, first_error);
  const std::filesystem::path second_path = reached(second, second_error);
  if (!first_error && !second_error && first_path == second_path) return true;
  return first == second || same_file(first, second);
}

}  // namespace

bool saves_name_two_files(const std::string& cypress_save, const std::string& dut_save) {
  if (!same_destination(cypress_save, dut_save)) return true;
  std::cerr << outside_text{dut_save} << ": -save_cy and -save_dut name one file" << std::endl;
  return false;
}
