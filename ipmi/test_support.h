// Fields made of coded bytes, for the tests of their texts (those that run
// everywhere and those that ask the independent reader, on Linux alone) and
// of the dump.
#ifndef CARDSTAMP_IPMI_TEST_SUPPORT_H
#define CARDSTAMP_IPMI_TEST_SUPPORT_H

#include <cstdint>
#include <numeric>
#include <vector>

#include "ipmi/record.h"

inline ipmi_field make_field(int32_t type, std::vector<uint8_t> data, uint32_t language = 0) {
  ipmi_field field{};
  field.type = type;
  field.language = language;
  field.length = static_cast<uint32_t>(data.size());
  std::copy(data.begin(), data.end(), field.data);
  return field;
}

inline std::vector<uint8_t> iota_bytes(uint8_t count) {
  std::vector<uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

#endif
