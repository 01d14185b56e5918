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
#include "files/followed_links.h"

// What the adapter's kernel driver is known to do, beyond what it reports.
struct i2c_dev_quirks {
  // EOPNOTSUPP is i2c-core's refusal of a message longer than the adapter
  // takes, which smaller pieces may pass. A driver that takes one message or
  // a write then a read to one address (a USB bridge's) refuses any other
  // shape so: no length limit.
  bool eopnotsupp_is_too_long = true;
  // As i2c_adapter::write_then_read_is_whole.
  bool write_then_read_is_whole = true;
};

// Opens the bus device file that name leads to (its lines name it path) into
// adapter, for reading and writing, with the functions its adapter reports;
// fails when it cannot be opened or is not an I2C adapter.
board_outcome open_i2c_dev_adapter(const named_file& name, const std::string& path,
                                   std::unique_ptr<i2c_adapter>& adapter,
                                   i2c_dev_quirks quirks = {});

// What opens that adapter for a session.
i2c_adapter_opener i2c_dev_opener(named_file name, std::string path, i2c_dev_quirks quirks = {});

#endif
