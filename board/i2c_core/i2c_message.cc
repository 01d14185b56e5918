#include "board/i2c_core/i2c_message.h"

#include <cstdio>

std::string i2c_address_text(uint8_t address) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", address);
  return text;
}

std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data) {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + data.size());
  if (index_width == 16) {
    bytes.push_back(static_cast<uint8_t>(index >> 8));
  }
  bytes.push_back(static_cast<uint8_t>(index));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}
