#include "board/linux_i2c/i2c_bus_device.h"

#include <linux/i2c.h>

#include <algorithm>

#include "board/backend/problem.h"
#include "board/linux_i2c/i2c_bus.h"
#include "files/files.h"

namespace {

enum class device_calls { i2c, smbus_block, smbus_register };

size_t index_bytes(const i2c_target& target) { return target.index_width == 16 ? 2 : 1; }

size_t register_bytes(const i2c_target& target) { return target.data_width == 16 ? 2 : 1; }

// Whether the index fits its width and the message its bytes; checked before
// anything is opened or copied.
bool sendable(const i2c_target& target, const i2c_byte_range& range) {
  return range.index < (uint32_t{1} << (8 * index_bytes(target))) &&
         range.length <= i2c_max_message_bytes - index_bytes(target);
}

unsigned long block_function(bool writing) {
  return writing ? I2C_FUNC_SMBUS_WRITE_I2C_BLOCK : I2C_FUNC_SMBUS_READ_I2C_BLOCK;
}

unsigned long register_function(const i2c_target& target, bool writing) {
  if (target.data_width == 16) {
    return writing ? I2C_FUNC_SMBUS_WRITE_WORD_DATA : I2C_FUNC_SMBUS_READ_WORD_DATA;
  }
  return writing ? I2C_FUNC_SMBUS_WRITE_BYTE_DATA : I2C_FUNC_SMBUS_READ_BYTE_DATA;
}

std::optional<device_calls> smbus_calls(const i2c_bus& bus, const i2c_target& target,
                                        device_calls calls, bool writing) {
  if (target.index_width == 16) {
    note_problem(bus.path() + ": SMBus calls cannot send a 16-bit register index");
    return std::nullopt;
  }
  const unsigned long function = calls == device_calls::smbus_block
                                     ? block_function(writing)
                                     : register_function(target, writing);
  return bus.require(function) ? std::optional(calls) : std::nullopt;
}

std::optional<device_calls> choose_calls(const i2c_bus& bus, const i2c_target& target,
                                         bool writing) {
  switch (target.transfers) {
    case i2c_transfer_kind::automatic:
      if (bus.has(I2C_FUNC_I2C) || target.index_width == 16) {
        return bus.require(I2C_FUNC_I2C) ? std::optional(device_calls::i2c) : std::nullopt;
      }
      if (writing) {
        note_problem(bus.path() +
                     ": an adapter without plain I2C is written only with "
                     "i2c_transfers=smbus-block or smbus-byte in board.txt");
        return std::nullopt;
      }
      return smbus_calls(
          bus, target,
          bus.has(block_function(false)) ? device_calls::smbus_block : device_calls::smbus_register,
          false);
    case i2c_transfer_kind::i2c:
      return bus.require(I2C_FUNC_I2C) ? std::optional(device_calls::i2c) : std::nullopt;
    case i2c_transfer_kind::smbus_block:
      return smbus_calls(bus, target, device_calls::smbus_block, writing);
    case i2c_transfer_kind::smbus_byte:
      return smbus_calls(bus, target, device_calls::smbus_register, writing);
  }
  return std::nullopt;
}

// The register index of the bytes from offset on.
uint8_t command_at(const i2c_target& target, const i2c_byte_range& range, size_t offset) {
  return static_cast<uint8_t>(range.index + offset / register_bytes(target));
}

// The SMBus calls of a transfer, each moving piece bytes from its own
// register index: move(command, bytes from offset).
template <class Move>
i2c_outcome in_pieces(const i2c_target& target, const i2c_byte_range& range, device_calls calls,
                      Move move) {
  const size_t piece =
      calls == device_calls::smbus_block ? smbus_max_block_bytes : register_bytes(target);
  for (size_t offset = 0; offset < range.length; offset += piece) {
    const i2c_outcome outcome =
        move(command_at(target, range, offset), offset, std::min(piece, range.length - offset));
    if (outcome != i2c_outcome::done) {
      return outcome;
    }
  }
  return i2c_outcome::done;
}

i2c_outcome read_with(const i2c_bus& bus, const i2c_target& target, const i2c_byte_range& range,
                      device_calls calls, std::span<uint8_t> out) {
  const uint8_t address = target.address;
  if (calls == device_calls::i2c) {
    return bus.write_then_read(address, i2c_indexed_bytes(range.index, target.index_width), out);
  }
  return in_pieces(target, range, calls, [&](uint8_t command, size_t offset, size_t length) {
    const std::span<uint8_t> piece = out.subspan(offset, length);
    if (calls == device_calls::smbus_block) {
      return bus.smbus_read_i2c_block(address, command, piece);
    }
    if (target.data_width == 8) {
      return bus.smbus_read_byte_data(address, command, piece[0]);
    }
    uint16_t word = 0;
    const i2c_outcome outcome = bus.smbus_read_word_data(address, command, word);
    piece[0] = static_cast<uint8_t>(word);
    piece[1] = static_cast<uint8_t>(word >> 8);
    return outcome;
  });
}

i2c_outcome write_with(const i2c_bus& bus, const i2c_target& target, const i2c_byte_range& range,
                       device_calls calls, std::span<const uint8_t> data) {
  const uint8_t address = target.address;
  if (calls == device_calls::i2c) {
    return bus.write(address, i2c_indexed_bytes(range.index, target.index_width, data));
  }
  return in_pieces(target, range, calls, [&](uint8_t command, size_t offset, size_t length) {
    const std::span<const uint8_t> piece = data.subspan(offset, length);
    if (calls == device_calls::smbus_block) {
      return bus.smbus_write_i2c_block(address, command, piece);
    }
    if (target.data_width == 8) {
      return bus.smbus_write_byte_data(address, command, piece[0]);
    }
    return bus.smbus_write_word_data(address, command,
                                     static_cast<uint16_t>(piece[0] | piece[1] << 8));
  });
}

template <class Transfer>
bool on_bus(const i2c_target& target, const i2c_byte_range& range, bool writing,
            Transfer transfer) {
  if (!sendable(target, range)) {
    return false;
  }
  const std::optional<i2c_bus> bus = i2c_bus::open(join_path(target.board_directory, target.bus));
  if (!bus) {
    return false;
  }
  const std::optional<device_calls> calls = choose_calls(*bus, target, writing);
  return calls && transfer(*bus, *calls) == i2c_outcome::done;
}

bool read_device(const i2c_target& target, const i2c_byte_range& range, std::span<uint8_t> out) {
  return on_bus(target, range, false, [&](const i2c_bus& bus, device_calls calls) {
    return read_with(bus, target, range, calls, out);
  });
}

bool write_device(const i2c_target& target, const i2c_byte_range& range,
                  std::span<const uint8_t> data) {
  return on_bus(target, range, true, [&](const i2c_bus& bus, device_calls calls) {
    return write_with(bus, target, range, calls, data);
  });
}

}  // namespace

const i2c_device_access i2c_bus_devices{read_device, write_device};
