// Windows' USB HID devices (SetupAPI and hid.dll; hid_devices-win32.cc, the
// Windows build's alone): those attached with a USB vendor and product ID,
// and one of them opened for its report exchanges. Linux reaches its bridges
// through their kernel drivers instead.
#ifndef CARDSTAMP_BOARD_USB_HID_HID_DEVICES_H
#define CARDSTAMP_BOARD_USB_HID_HID_DEVICES_H

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/backend/board_failure.h"
#include "board/usb_hid/bridge_choice.h"
#include "board/usb_hid/hid_report_exchange.h"

// How long a report may take to go out, and its answer to come: a device
// that takes longer is gone (a read of a device unplugged may never end).
inline constexpr std::chrono::milliseconds hid_report_timeout{500};

// The HID interfaces of the devices with that vendor and product, each with
// its device path and its serial number (empty when it reports none).
std::vector<bridge_candidate> attached_hid_devices(uint16_t vendor, uint16_t product);

// Opens the device at path into device, for overlapped report exchanges of
// hid_report_timeout each way, which CancelIo ends; "NAME: cannot open:
// REASON" when it cannot be.
board_outcome open_hid_device(const std::string& path, const std::string& name,
                              std::unique_ptr<hid_report_exchange>& device);

#endif
