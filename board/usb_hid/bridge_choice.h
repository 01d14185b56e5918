// Which of the attached USB-to-I2C bridges of one model board.txt's i2c_bus
// names: MODEL alone, the only one attached; MODEL:SERIAL, the one with that
// USB serial number; MODEL:@PATH, the one at that device path, for bridges
// that report no serial number or the same one. Each refusal is one line,
// "libkxdll: i2c_bus=VALUE: WHY", that names the bridges attached.
#ifndef CARDSTAMP_BOARD_USB_HID_BRIDGE_CHOICE_H
#define CARDSTAMP_BOARD_USB_HID_BRIDGE_CHOICE_H

#include <span>
#include <string>
#include <string_view>

#include "board/backend/board_failure.h"

// One attached bridge.
struct bridge_candidate {
  std::string path;    // where it is opened: /dev/i2c-7, \\?\hid#vid_04d8&pid_00dd...
  std::string serial;  // its USB serial number; empty when it reports none
};

// What the lines say of one model of bridge.
struct bridge_model {
  std::string_view value;  // how i2c_bus names it: "mcp2221"
  std::string_view name;   // how the lines name it: "MCP2221"
  // What the line for no bridge at all adds: "; is hid-mcp2221 loaded?".
  std::string_view absent_hint;
};

// Whether value names a bridge of model: MODEL, or MODEL: and a serial
// number or @ and a path.
bool names_bridge(const bridge_model& model, std::string_view value);
// Whether such a value names one well (MODEL:, MODEL:@ name none).
bool names_one_bridge(const bridge_model& model, std::string_view value);

// The candidate that value names (names_one_bridge), or the line that says
// why there is none.
board_outcome choose_bridge(const bridge_model& model, std::string_view value,
                            std::span<const bridge_candidate> attached,
                            const bridge_candidate*& chosen);

// How the library's lines name a chosen bridge: MODEL:SERIAL, or
// MODEL:@PATH where its serial number does not tell it from the others.
std::string bridge_name(const bridge_model& model, std::span<const bridge_candidate> attached,
                        const bridge_candidate& bridge);

#endif
