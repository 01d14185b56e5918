#include "board/i2c_core/i2c_eeprom_part.h"

bool is_power_of_two(size_t value) { return value != 0 && (value & (value - 1)) == 0; }

size_t i2c_eeprom_bytes_per_address(unsigned index_width) {
  return size_t{1} << (index_width == 16 ? 16 : 8);
}

size_t i2c_eeprom_device_addresses(const i2c_eeprom_part& part) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  return (part.size + per_address - 1) / per_address;
}

i2c_eeprom_location i2c_eeprom_locate(const i2c_eeprom_part& part, size_t offset) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  return {static_cast<uint8_t>(part.address + offset / per_address),
          static_cast<uint32_t>(offset % per_address)};
}
