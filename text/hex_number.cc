#include "text/hex_number.h"

#include <cstdio>

std::string hex_number(size_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%02zX", value);
  return text;
}
