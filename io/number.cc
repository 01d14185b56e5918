#include "io/number.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

int32_t parse_number(const std::string& text) {
  // long is 64 bits here, so a 32-bit overflow does not saturate by itself.
  const long long value = std::strtoll(text.c_str(), nullptr, 0);
  return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
