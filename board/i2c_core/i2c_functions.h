// What an I2C adapter can do, in the kernel's I2C_FUNC_* values, so that the
// i2c-dev adapter passes on what the kernel reports and the tests' fake
// buses report the same.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_FUNCTIONS_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_FUNCTIONS_H

#include <cstdint>

inline constexpr uint32_t i2c_func_plain = 0x00000001;  // I2C_FUNC_I2C
inline constexpr uint32_t i2c_func_smbus_quick = 0x00010000;
inline constexpr uint32_t i2c_func_smbus_read_byte = 0x00020000;
inline constexpr uint32_t i2c_func_smbus_write_byte = 0x00040000;
inline constexpr uint32_t i2c_func_smbus_read_byte_data = 0x00080000;
inline constexpr uint32_t i2c_func_smbus_write_byte_data = 0x00100000;
inline constexpr uint32_t i2c_func_smbus_read_word_data = 0x00200000;
inline constexpr uint32_t i2c_func_smbus_write_word_data = 0x00400000;
inline constexpr uint32_t i2c_func_smbus_read_i2c_block = 0x04000000;
inline constexpr uint32_t i2c_func_smbus_write_i2c_block = 0x08000000;
// Those of the SMBus calls that i2c-core builds from plain I2C messages.
inline constexpr uint32_t i2c_func_smbus_emulated =
    i2c_func_smbus_quick | i2c_func_smbus_read_byte | i2c_func_smbus_write_byte |
    i2c_func_smbus_read_byte_data | i2c_func_smbus_write_byte_data | i2c_func_smbus_read_word_data |
    i2c_func_smbus_write_word_data | i2c_func_smbus_read_i2c_block | i2c_func_smbus_write_i2c_block;

#endif
