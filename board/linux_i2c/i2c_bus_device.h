// I2C devices on the kernel's I2C bus. With plain I2C a read is one
// transaction: the register index, then after a repeated start the read of
// the range's bytes; a write is one message of the index and the data. The
// index is sent in the target's index width, the high byte first, and must
// fit in it. The index counts registers: with 16-bit data the range's two
// bytes an item are moved in the order the device puts them on the bus (most
// send the high byte first), the same bytes that the file board keeps at
// twice the index.
//
// An adapter without plain I2C (or i2c_transfers=smbus-block or smbus-byte)
// reaches devices with an 8-bit index through SMBus calls, each sent the
// index of its first register as the command: I2C block calls of up to 32
// bytes, or a call a register ("byte data" for 8-bit data, "word data" for
// 16-bit). A 16-bit index needs plain I2C. With i2c_transfers=auto an
// adapter without plain I2C is only read, as its EEPROMs are.
//
// A device that does not acknowledge fails the transfer, and nothing is
// noted: the tool's own message says it.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_DEVICE_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_DEVICE_H

#include "board/backend/i2c_device.h"

extern const i2c_device_access i2c_bus_devices;

#endif
