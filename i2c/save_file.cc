#include "i2c/save_file.h"

#include <algorithm>
#include <cstdio>

std::string save_file_name(const std::optional<std::string>& address_text) {
  std::string address = address_text.value_or("0");
  // "/" is the only separator of path components, so without it the name
  // cannot leave the current directory; "." and ".." are only a part of it.
  std::replace(address.begin(), address.end(), '/', '_');
  return "cardstamp_save_" + address + ".txt";
}

SaveResult write_save_file(const std::string& name, const std::string& text) {
  std::FILE* file = std::fopen(name.c_str(), "w+");
  if (!file) return SaveResult::cannot_open;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes, and a full disk often shows only then.
  const bool closed = std::fclose(file) == 0;
  return written && closed ? SaveResult::written : SaveResult::cannot_write;
}
