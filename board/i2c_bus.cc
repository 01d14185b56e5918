/*
 * Sends and receives raw messages on a Linux I2C adapter through its device file. A bus is opened
 * only when the adapter supports plain I2C transfers, and the object then owns the descriptor
 * until it is moved from or destroyed. The transfer methods check address and sizes, build the
 * kernel messages on the stack and pass them on together, reporting just success or failure.
 */
#include "board/i2c_bus.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

i2c_msg write_message(uint8_t address, std::span<const uint8_t> bytes) {
  // The kernel only reads from a write message's buffer.
  return {address, 0, static_cast<__u16>(bytes.size()), const_cast<uint8_t*>(bytes.data())};
}

i2c_msg read_message(uint8_t address, std::span<uint8_t> bytes) {
  return {address, I2C_M_RD, static_cast<__u16>(bytes.size()), bytes.data()};
}

// Must hold before a message is built, since its length field has only 16 bits.
bool fits(std::span<const uint8_t> bytes) { return bytes.size() <= i2c_max_message_bytes; }

bool valid(uint8_t address) { return address <= 0x7F; }

}  // namespace

std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data) {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + data.size());
  // The high byte goes first: index 0x0123 becomes 01 23 at width 16, and just 23 at any other
  // width.
  if (index_width == 16) {
    bytes.push_back(static_cast<uint8_t>(index >> 8));
  }
  bytes.push_back(static_cast<uint8_t>(index));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::optional<i2c_bus> i2c_bus::open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  unsigned long functions = 0;
  if (ioctl(fd, I2C_FUNCS, &functions) != 0 || (functions & I2C_FUNC_I2C) == 0) {
    close(fd);
    return std::nullopt;
  }
  return i2c_bus(fd);
}

// The source is left with -1, so its destructor does not close the descriptor a second time.
i2c_bus::i2c_bus(i2c_bus&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

i2c_bus::~i2c_bus() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

namespace {

bool transfer(int fd, std::span<i2c_msg> messages) {
  i2c_rdwr_ioctl_data data{messages.data(), static_cast<__u32>(messages.size())};
  int result = 0;
  // A call interrupted by a signal is made again with the same messages.
  while ((result = ioctl(fd, I2C_RDWR, &data)) < 0 && errno == EINTR) {
  }
  return result == static_cast<int>(messages.size());
}

}  // namespace

bool i2c_bus::write(uint8_t address, std::span<const uint8_t> bytes) const {
  if (!valid(address) || !fits(bytes)) {
    return false;
  }
  i2c_msg messages[] = {write_message(address, bytes)};
  return transfer(fd_, messages);
}

bool i2c_bus::write_then_read(uint8_t address, std::span<const uint8_t> sent,
                              std::span<uint8_t> received) const {
  if (!valid(address) || !fits(sent) || !fits(received)) {
    return false;
  }
  // Both messages go in one call, so the read follows the write with a repeated start and no stop
  // condition between them.
  i2c_msg messages[] = {write_message(address, sent), read_message(address, received)};
  return transfer(fd_, messages);
}

bool i2c_bus::read(uint8_t address, std::span<uint8_t> received) const {
  if (!valid(address) || !fits(received)) {
    return false;
  }
  i2c_msg messages[] = {read_message(address, received)};
  return transfer(fd_, messages);
}
