#include "i2c/save_file.h"

#include <algorithm>

#include "files/path_syntax.h"

std::string save_file_name(const std::optional<std::string>& address_text) {
  std::string address = address_text.value_or("0");
  // Without separators (nor, on Windows, a drive or a stream) the name cannot
  // leave the current directory; "." and ".." are only a part of it.
  std::replace_if(
      address.begin(), address.end(), [](char c) { return !fits_file_name(c); }, '_');
  return "cardstamp_save_" + address + ".txt";
}
