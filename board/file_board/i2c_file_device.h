// I2C devices kept as files: the device at address XX is i2c/XX.bin in the
// board directory (two lower-case hex digits), its register space the file's
// bytes. Transfers stay within the file: a write changes bytes in place and
// never creates a device or makes one larger.
#ifndef CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_H
#define CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_H

#include <string>

#include "board/backend/i2c_device.h"

extern const i2c_device_access i2c_file_devices;

// The file of the device at target.address.
std::string i2c_device_file(const i2c_target& target);

#endif
