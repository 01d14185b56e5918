// I2C devices kept as files: the device at address XX is i2c/XX.bin in the
// board directory (two lower-case hex digits), its register space the file's
// bytes. Transfers stay within the file: a write changes bytes in place and
// never creates a device or makes one larger. A missing device, or registers
// past its end, are nothing there, which the tool's own message tells. The
// files are found from the board directory's handle, their links followed
// as the EEPROM files' are (board/backend/board_folder.h).
#ifndef CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_H
#define CARDSTAMP_BOARD_FILE_BOARD_I2C_FILE_DEVICE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "board/backend/board_folder.h"
#include "board/backend/i2c_device_backend.h"

inline constexpr std::string_view i2c_device_folder = "i2c";

class i2c_file_devices : public i2c_device_backend {
 public:
  explicit i2c_file_devices(const board_folder& folder) : folder_(folder) {}

  // The file devices go by the range's byte offset; the widths say nothing
  // to a file.
  board_outcome read(const i2c_device_transfer& transfer, std::span<uint8_t> out) override;
  board_outcome write(const i2c_device_transfer& transfer, std::span<const uint8_t> data) override;

  // The file of the device at address, relative to the board directory.
  static std::string device_file(uint8_t address);

 private:
  const board_folder& folder_;
};

#endif
