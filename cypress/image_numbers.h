// The numbers of the Cypress EEPROM's header as they lie in the image:
// 16-bit ones least significant byte first (the USB controller's boot
// header), 32-bit ones most significant byte first.
#ifndef CARDSTAMP_CYPRESS_IMAGE_NUMBERS_H
#define CARDSTAMP_CYPRESS_IMAGE_NUMBERS_H

#include <cstddef>
#include <cstdint>
#include <span>

inline uint32_t little_endian_16(std::span<const uint8_t> image, size_t offset) {
  return image[offset] | static_cast<uint32_t>(image[offset + 1]) << 8;
}

inline uint32_t big_endian_32(std::span<const uint8_t> image, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | image[offset + i];
  return value;
}

inline void put_little_endian_16(std::span<uint8_t> image, size_t offset, uint32_t value) {
  image[offset] = static_cast<uint8_t>(value);
  image[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void put_big_endian_32(std::span<uint8_t> image, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

#endif
