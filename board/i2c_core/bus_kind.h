// One kind of I2C bus that board.txt's i2c_bus may name (the kernel's i2c-dev
// bus, a USB-to-I2C bridge): the values it owns and how its adapter opens.
// Each kind's folder defines its entry, and cmake/layers.cmake registers it
// once, with the systems it builds on; board.txt's value is matched against
// the kinds of the build in that order.
#ifndef CARDSTAMP_BOARD_I2C_CORE_BUS_KIND_H
#define CARDSTAMP_BOARD_I2C_CORE_BUS_KIND_H

#include <cstdint>
#include <string>
#include <string_view>

#include "board/backend/board_folder.h"
#include "board/i2c_core/i2c_bus_session.h"

// What opening a bus needs.
struct bus_request {
  std::string value;           // as i2c_bus gives it
  const board_folder& folder;  // the board directory, which a relative path starts from
  uint32_t speed_hz = 0;       // i2c_speed, for a bridge that sets its own clock
};

struct bus_kind {
  // Whether value names a bus of this kind.
  bool (*owns)(std::string_view value);
  // Whether a value it owns names one well.
  bool (*valid)(std::string_view value);
  // What its values look like, for the lines that name them: "an MCP2221
  // bridge (mcp2221 or mcp2221:SERIAL)".
  std::string_view forms;
  // What opens the adapter of the bus that request names, at its first use.
  i2c_adapter_opener (*opener)(const bus_request& request);
};

#endif
