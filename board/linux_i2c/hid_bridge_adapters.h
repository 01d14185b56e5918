// The i2c-dev adapters that the kernel's driver of a USB HID bridge made
// (hid-mcp2221, hid-cp2112), found through sysfs: each adapter of
// SYSFS/bus/i2c/devices whose name starts with the driver's adapter name,
// with its bus device file DEV/i2c-N and the USB serial number of the HID
// device it hangs from (HID_UNIQ in that device's uevent).
#ifndef CARDSTAMP_BOARD_LINUX_I2C_HID_BRIDGE_ADAPTERS_H
#define CARDSTAMP_BOARD_LINUX_I2C_HID_BRIDGE_ADAPTERS_H

#include <string>
#include <string_view>
#include <vector>

#include "board/usb_hid/bridge_choice.h"

// In the order of their bus numbers; none where sysfs cannot be read.
std::vector<bridge_candidate> hid_bridge_adapters(const std::string& sysfs, const std::string& dev,
                                                  std::string_view adapter_name);

#endif
