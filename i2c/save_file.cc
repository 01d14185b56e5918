#include "i2c/save_file.h"

#include <algorithm>

std::string save_file_name(const std::optional<std::string>& address_text) {
  std::string address = address_text.value_or("0");
  // "/" is the only separator of path components, so without it the name
  // cannot leave the current directory; "." and ".." are only a part of it.
  std::replace(address.begin(), address.end(), '/', '_');
  return "cardstamp_save_" + address + ".txt";
}
