#include "board/file_board/dut_image_name.h"

#include <algorithm>

#include "files/path_syntax.h"
#include "text/quoted.h"

std::optional<std::string> dut_image_name_problem(std::string_view name) {
  if (name.size() > dut_image_name_max) {
    return "longer than 255 bytes";
  }
  if (std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
      })) {
    return "a control character in it";
  }
  // On Windows "\" leads out of the folder as "/" does, and a drive or a
  // stream's ":" to another file.
  const auto unfit = std::find_if_not(name.begin(), name.end(), fits_file_name);
  if (unfit != name.end()) {
    return "a " + quoted(std::string_view(&*unfit, 1)) + " in it";
  }
  if (name == "." || name == "..") {
    return "not a file name";
  }
  return std::nullopt;
}
