#include "board/eeprom_bus_store.h"
#include "board/i2c_bus_device.h"
#include "board/linux_i2c.h"

const bool linux_i2c_built = false;

// The settings refuse i2c_bus, so that the board never reaches these: they
// stand in for the backend's stores, which the board names, and fail.
const eeprom_store eeprom_bus_store{
    [](const eeprom_target&, std::span<uint8_t>) { return false; },
    [](const eeprom_target&, std::span<const uint8_t>) { return false; },
};

const i2c_device_access i2c_bus_devices{
    [](const i2c_target&, const i2c_byte_range&, std::span<uint8_t>) { return false; },
    [](const i2c_target&, const i2c_byte_range&, std::span<const uint8_t>) { return false; },
};
