// A 24-series serial EEPROM on an I2C bus, as board.txt describes it: where
// it answers, how its byte addresses are sent and how it takes writes.
//
// A part sends 8 or 16 address bits after its device address. The bytes that
// those bits cannot reach are reached, as 24-series parts do, through the low
// bits of the device address: a 1 KiB part with 8-bit addressing (a 24C08)
// answers at four device addresses, each for 256 of its bytes, the first of
// them a multiple of four.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_EEPROM_PART_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_EEPROM_PART_H

#include <cstddef>
#include <cstdint>

struct i2c_eeprom_part {
  uint8_t address = 0x50;    // the first device address
  unsigned index_width = 8;  // address bits sent after the device address: 8 or 16
  size_t page_size = 8;      // bytes; a write never crosses a page boundary
  size_t size = 1024;        // bytes
  // The most data bytes a message carries, for an adapter that answers a
  // longer one wrongly instead of refusing it; 0: no limit of its own.
  size_t io_limit = 0;
};

inline constexpr size_t i2c_eeprom_max_io_limit = 4096;

// The device addresses a part may use: those that I2C does not reserve.
inline constexpr uint8_t i2c_eeprom_lowest_address = 0x08;
inline constexpr uint8_t i2c_eeprom_highest_address = 0x77;

// Page sizes are powers of two up to the largest page of a 24-series part.
inline constexpr size_t i2c_eeprom_max_page_size = 256;

// Sizes are powers of two from the smallest part to eight device addresses'
// worth of 16-bit addressing; with 8-bit addressing at most 2 KiB (a 24C16).
inline constexpr size_t i2c_eeprom_min_size = 16;
inline constexpr size_t i2c_eeprom_max_size = 8 * 65536;
inline constexpr size_t i2c_eeprom_max_device_addresses = 8;

bool is_power_of_two(size_t value);

// The bytes one device address reaches: 256 with 8-bit addressing, 64 KiB with 16.
size_t i2c_eeprom_bytes_per_address(unsigned index_width);

// How many device addresses a part answers at (1 for a part that one
// address covers).
size_t i2c_eeprom_device_addresses(const i2c_eeprom_part& part);

// Where byte offset of the part is reached: the device address, then the
// address bits sent after it.
struct i2c_eeprom_location {
  uint8_t device;
  uint32_t index;
};

// offset must be below part.size.
i2c_eeprom_location i2c_eeprom_locate(const i2c_eeprom_part& part, size_t offset);

#endif
