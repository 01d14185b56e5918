// I2C devices on an I2C bus. With plain I2C a read is one
// transaction: the register index, then after a repeated start the read of
// the range's bytes; a write is one message of the index and the data. The
// index is sent in the target's index width, the high byte first, and must
// fit in it. The index counts registers: with 16-bit data the range's two
// bytes an item are moved in the order the device puts them on the bus (most
// send the high byte first), the same bytes that the file board keeps at
// twice the index. An adapter that refuses a read as too long gets it in
// pieces of whole registers (i2c_message_pieces.h); a write stays one
// message, as it was given.
//
// An adapter without plain I2C (or i2c_transfers=smbus-block or smbus-byte)
// reaches devices with an 8-bit index through SMBus calls, each sent the
// index of its first register as the command: I2C block calls of up to 32
// bytes, or a call a register ("byte data" for 8-bit data, "word data" for
// 16-bit). A 16-bit index needs plain I2C. With i2c_transfers=auto an
// adapter without plain I2C is only read, as its EEPROMs are.
//
// A device that does not acknowledge fails the transfer silently: the tool's
// own message says it. So does an index that does not fit its width.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_BUS_DEVICE_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_BUS_DEVICE_H

#include "board/backend/i2c_device_backend.h"
#include "board/i2c_core/i2c_bus_session.h"
#include "board/i2c_core/i2c_transfer_kind.h"

class i2c_bus_devices : public i2c_device_backend {
 public:
  // The devices on bus, which they share with the run's other users of that
  // bus, reached with the calls that kind chooses.
  i2c_bus_devices(i2c_bus_session& bus, i2c_transfer_kind kind) : bus_(&bus), kind_(kind) {}

  board_outcome read(const i2c_device_transfer& transfer, std::span<uint8_t> out) override;
  board_outcome write(const i2c_device_transfer& transfer, std::span<const uint8_t> data) override;

 private:
  i2c_bus_session* bus_;
  i2c_transfer_kind kind_;
};

#endif
