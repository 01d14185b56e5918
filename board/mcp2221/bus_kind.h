// The MCP2221 / MCP2221A USB-to-I2C bridge (USB 0x04D8:0x00DD) as a kind of
// bus: i2c_bus=mcp2221 the only one attached, mcp2221:SERIAL the one with
// that USB serial number, mcp2221:@PATH the one at that device path
// (board/usb_hid/bridge_choice.h). A value such as ./mcp2221 is a file.
#ifndef CARDSTAMP_BOARD_MCP2221_BUS_KIND_H
#define CARDSTAMP_BOARD_MCP2221_BUS_KIND_H

#include "board/i2c_core/bus_kind.h"

extern const bus_kind mcp2221_bus_kind;

#endif
