// One I2C bus adapter of the kernel (/dev/i2c-N, the i2c-dev interface),
// opened once and its functions read once. A transfer is one I2C_RDWR call;
// an SMBus call is one I2C_SMBUS call to the part that I2C_SLAVE addressed
// (never I2C_SLAVE_FORCE: a part that a kernel driver owns is left to it).
// Nothing is retried but an interrupted call.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_DEV_ADAPTER_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_DEV_ADAPTER_H

#include <memory>
#include <string>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_adapter.h"
#include "board/i2c_core/i2c_bus_session.h"

// How the adapter's driver refuses what it cannot carry with EOPNOTSUPP.
enum class i2c_dev_refusals {
  // i2c-core's checks of an adapter's quirks: a message longer than the
  // adapter takes, which smaller pieces may pass.
  too_long,
  // A driver that takes one message or one write-then-read pair to one
  // address (a USB bridge's) and refuses any other shape: no length limit.
  other_shapes,
};

// Opens the bus device file at path into adapter, for reading and writing,
// with the functions its adapter reports; fails when it cannot be opened or
// is not an I2C adapter.
board_outcome open_i2c_dev_adapter(const std::string& path, std::unique_ptr<i2c_adapter>& adapter,
                                   i2c_dev_refusals refusals = i2c_dev_refusals::too_long);

// What opens that adapter for a session.
i2c_adapter_opener i2c_dev_opener(std::string path,
                                  i2c_dev_refusals refusals = i2c_dev_refusals::too_long);

#endif
