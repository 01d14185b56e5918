/*
 * Carries reads and writes of device registers over the kernel's bus, by way of the two functions
 * in the exported table. Both test the index and length first, then open the target's bus, make
 * one transfer and let the bus object go on return, so no descriptor is kept between calls.
 */
#include "board/i2c_bus_device.h"

#include "files/files.h"
#include "board/i2c_bus.h"

namespace {

size_t index_bytes(const i2c_target& target) { return target.index_width == 16 ? 2 : 1; }

// Whether the index fits its width and the message its bytes; checked before
// anything is opened or copied.
bool sendable(const i2c_target& target, const i2c_byte_range& range) {
  // An 8-bit index of 0xFF passes and 0x100 fails. The length may be at most 8192 - 1 = 8191 then,
  // as a write's index shares the message with its data; reads keep the same limit.
  return range.index < (uint32_t{1} << (8 * index_bytes(target))) &&
         range.length <= i2c_max_message_bytes - index_bytes(target);
}

std::optional<i2c_bus> open_bus(const i2c_target& target) {
  return i2c_bus::open(join_path(target.board_directory, target.bus));
}

bool read_device(const i2c_target& target, const i2c_byte_range& range, std::span<uint8_t> out) {
  if (!sendable(target, range)) {
    return false;
  }
  const std::optional<i2c_bus> bus = open_bus(target);
  return bus && bus->write_then_read(target.address,
                                     i2c_indexed_bytes(range.index, target.index_width), out);
}

bool write_device(const i2c_target& target, const i2c_byte_range& range,
                  std::span<const uint8_t> data) {
  if (!sendable(target, range)) {
    return false;
  }
  const std::optional<i2c_bus> bus = open_bus(target);
  return bus &&
         bus->write(target.address, i2c_indexed_bytes(range.index, target.index_width, data));
}

}  // namespace

const i2c_device_access i2c_bus_devices{read_device, write_device};
