// One I2C bus adapter of the kernel (/dev/i2c-N, the i2c-dev interface), for
// the length of one board operation. Every transaction is one I2C_RDWR call:
// one start, the messages joined by repeated starts, one stop. The kernel's
// errors (no such bus, permission denied, no acknowledge) make a call fail;
// nothing is printed and nothing is retried but an interrupted call.
#ifndef CARDSTAMP_BOARD_I2C_BUS_H
#define CARDSTAMP_BOARD_I2C_BUS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The longest message i2c-dev takes.
inline constexpr size_t i2c_max_message_bytes = 8192;

// What a write to a register or an EEPROM sends: the index, in index_width
// bits (8 or 16) with the high byte first, then data. The index must fit.
std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data = {});

class i2c_bus {
 public:
  // The bus at path, opened for reading and writing; none when it cannot be
  // opened or its adapter cannot do plain I2C transfers (an SMBus-only one).
  static std::optional<i2c_bus> open(const std::string& path);

  i2c_bus(i2c_bus&& other) noexcept;
  i2c_bus& operator=(i2c_bus&&) = delete;
  i2c_bus(const i2c_bus&) = delete;
  i2c_bus& operator=(const i2c_bus&) = delete;
  ~i2c_bus();

  // One write message to the 7-bit address: the device acknowledges all of bytes.
  bool write(uint8_t address, std::span<const uint8_t> bytes) const;

  // A write of sent, then with a repeated start a read that fills received.
  bool write_then_read(uint8_t address, std::span<const uint8_t> sent,
                       std::span<uint8_t> received) const;

  // One read message that fills received.
  bool read(uint8_t address, std::span<uint8_t> received) const;

 private:
  explicit i2c_bus(int fd) : fd_(fd) {}

  int fd_;
};

#endif
