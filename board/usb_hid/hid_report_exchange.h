// One USB HID device as a USB-to-I2C bridge's protocol sees it: an output
// report sent, and the input report that answers it. The protocols are
// portable code over this; only the systems' HID access differs.
#ifndef CARDSTAMP_BOARD_USB_HID_HID_REPORT_EXCHANGE_H
#define CARDSTAMP_BOARD_USB_HID_HID_REPORT_EXCHANGE_H

#include <cstdint>
#include <span>

class hid_report_exchange {
 public:
  hid_report_exchange() = default;
  hid_report_exchange(const hid_report_exchange&) = delete;
  hid_report_exchange& operator=(const hid_report_exchange&) = delete;
  virtual ~hid_report_exchange() = default;

  // Sends report (without a report-ID byte) and fills reply with the
  // answer; false when the device answers nothing in its time (unplugged),
  // after which it answers nothing more.
  virtual bool exchange(std::span<const uint8_t> report, std::span<uint8_t> reply) = 0;
};

#endif
