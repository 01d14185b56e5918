// How board.txt and the lines name the MCP2221 / MCP2221A, and how each
// system opens the one a value names: Linux the i2c-dev adapter that the
// kernel's hid-mcp2221 made for it (mcp2221_bridge-posix.cc), Windows the
// HID device itself, whose command set mcp2221_adapter.h speaks
// (mcp2221_bridge-win32.cc).
#ifndef CARDSTAMP_BOARD_MCP2221_MCP2221_BRIDGE_H
#define CARDSTAMP_BOARD_MCP2221_MCP2221_BRIDGE_H

#include <cstdint>

#include "board/i2c_core/bus_kind.h"
#include "board/usb_hid/bridge_choice.h"

inline constexpr uint16_t mcp2221_vendor = 0x04D8;
inline constexpr uint16_t mcp2221_product = 0x00DD;

// The model, without a hint for a bridge that is not there.
inline constexpr bridge_model mcp2221_model{"mcp2221", "MCP2221", ""};

// What opens the adapter of the bridge that request names, looked for anew
// at each open.
i2c_adapter_opener mcp2221_opener(const bus_request& request);

#endif
