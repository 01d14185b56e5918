// A HID device that this program is, through Linux's /dev/uhid: the kernel
// sees it on the bus it names and hands its output reports here, and the
// input reports sent from here are the device's. Test code only.
#ifndef CARDSTAMP_TESTS_FAKE_MCP2221_UHID_DEVICE_H
#define CARDSTAMP_TESTS_FAKE_MCP2221_UHID_DEVICE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct uhid_identity {
  std::string name;
  std::string phys;
  std::string uniq;  // the serial number, the kernel's HID_UNIQ
  uint16_t bus;
  uint32_t vendor;
  uint32_t product;
  std::vector<uint8_t> report_descriptor;
};

// Every failure is a std::system_error naming the call.
class uhid_device {
 public:
  explicit uhid_device(const uhid_identity& identity);
  ~uhid_device();
  uhid_device(const uhid_device&) = delete;
  uhid_device& operator=(const uhid_device&) = delete;

  // The next output report's bytes as the kernel hands them over, or nothing
  // when a signal came first; the kernel's other events are answered or
  // passed over meanwhile.
  std::optional<std::vector<uint8_t>> next_output();
  void send_input(std::span<const uint8_t> report);
  // The device is gone, as if unplugged; the destructor does it too.
  void destroy();

 private:
  int fd_ = -1;
};

#endif
