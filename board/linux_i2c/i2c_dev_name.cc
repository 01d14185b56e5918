/*
 * Judges a name by its text alone, opening no device.
 */
#include "board/linux_i2c/i2c_dev_name.h"

#include <algorithm>

// Without the size test, all_of would accept a bare "i2c-".
bool is_i2c_dev_name(std::string_view name) {
  return name.starts_with(i2c_dev_prefix) && name.size() > i2c_dev_prefix.size() &&
         std::all_of(name.begin() + i2c_dev_prefix.size(), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}
