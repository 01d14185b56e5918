// I2C devices on the kernel's I2C bus. A read is one transaction: the
// register index, then after a repeated start the read of the range's bytes;
// a write is one message of the index and the data. The index is sent in the
// target's index width, the high byte first, and must fit in it. The index
// counts registers: with 16-bit data the range's two bytes an item are moved
// in the order the device puts them on the bus (most send the high byte
// first), the same bytes that the file board keeps at twice the index.
// A device that does not acknowledge fails the transfer.
#ifndef CARDSTAMP_BOARD_I2C_BUS_DEVICE_H
#define CARDSTAMP_BOARD_I2C_BUS_DEVICE_H

#include "board/i2c_device.h"

extern const i2c_device_access i2c_bus_devices;

#endif
