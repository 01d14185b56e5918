#include "text/counted.h"

std::string counted(size_t count, std::string_view one, std::string_view many) {
  if (count == 1) return std::string(one);
  return std::to_string(count) + " " + std::string(many);
}
