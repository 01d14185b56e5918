#include "board/i2c_core/i2c_bus_device.h"

#include <algorithm>

#include "board/i2c_core/i2c_adapter.h"
#include "board/i2c_core/i2c_call_choice.h"
#include "board/i2c_core/i2c_message_pieces.h"

namespace {

size_t index_bytes(unsigned index_width) { return index_width == 16 ? 2 : 1; }

size_t register_bytes(const i2c_device_transfer& transfer) {
  return transfer.data_width == 16 ? 2 : 1;
}

// Whether the index fits its width and the message its bytes; checked before
// the bus is touched or anything copied.
bool sendable(const i2c_device_transfer& transfer) {
  const size_t index = index_bytes(transfer.index_width);
  return transfer.range.index < (uint32_t{1} << (8 * index)) &&
         transfer.range.length <= i2c_max_message_bytes - index;
}

smbus_needs device_smbus_needs(const i2c_device_transfer& transfer) {
  if (transfer.index_width == 16) {
    return {.impossible = "SMBus calls cannot send a 16-bit register index"};
  }
  smbus_needs needs;
  needs.block_read = i2c_func_smbus_read_i2c_block;
  needs.block_write = i2c_func_smbus_write_i2c_block;
  // A call a register: "byte data" for 8-bit data, "word data" for 16-bit.
  if (transfer.data_width == 16) {
    needs.byte_read = i2c_func_smbus_read_word_data;
    needs.byte_write = i2c_func_smbus_write_word_data;
  } else {
    needs.byte_read = i2c_func_smbus_read_byte_data;
    needs.byte_write = i2c_func_smbus_write_byte_data;
  }
  return needs;
}

// The register index of the bytes from offset on.
uint32_t command_index(const i2c_device_transfer& transfer, size_t offset) {
  return transfer.range.index + static_cast<uint32_t>(offset / register_bytes(transfer));
}

uint8_t command_at(const i2c_device_transfer& transfer, size_t offset) {
  return static_cast<uint8_t>(command_index(transfer, offset));
}

// The SMBus calls of a transfer, each moving piece bytes from its own
// register index: move(command, bytes from offset).
template <class Move>
board_outcome in_pieces(const i2c_device_transfer& transfer, i2c_call_set calls, Move move) {
  const size_t piece =
      calls == i2c_call_set::smbus_block ? smbus_max_block_bytes : register_bytes(transfer);
  const size_t length = transfer.range.length;
  for (size_t offset = 0; offset < length; offset += piece) {
    if (board_outcome failure =
            move(command_at(transfer, offset), offset, std::min(piece, length - offset))) {
      return failure;
    }
  }
  return std::nullopt;
}

board_outcome read_with(i2c_adapter& bus, const i2c_device_transfer& transfer, i2c_call_set calls,
                        i2c_message_limits& limits, std::span<uint8_t> out) {
  const uint8_t address = transfer.address;
  if (calls == i2c_call_set::i2c) {
    // Where the adapter takes shorter messages, a device whose pointer
    // advances reads the same bytes in pieces, each from its own register.
    return in_message_pieces(
        bus, out.size(), register_bytes(transfer), limits.read, i2c_max_message_bytes,
        [&](size_t offset, size_t length) {
          return bus.write_then_read(
              address, i2c_indexed_bytes(command_index(transfer, offset), transfer.index_width),
              out.subspan(offset, length));
        });
  }
  return in_pieces(transfer, calls, [&](uint8_t command, size_t offset, size_t length) {
    const std::span<uint8_t> piece = out.subspan(offset, length);
    if (calls == i2c_call_set::smbus_block) {
      return bus.smbus_read_i2c_block(address, command, piece);
    }
    if (transfer.data_width == 8) {
      return bus.smbus_read_byte_data(address, command, piece[0]);
    }
    uint16_t word = 0;
    board_outcome outcome = bus.smbus_read_word_data(address, command, word);
    piece[0] = static_cast<uint8_t>(word);
    piece[1] = static_cast<uint8_t>(word >> 8);
    return outcome;
  });
}

board_outcome write_with(i2c_adapter& bus, const i2c_device_transfer& transfer, i2c_call_set calls,
                         std::span<const uint8_t> data) {
  const uint8_t address = transfer.address;
  if (calls == i2c_call_set::i2c) {
    return bus.write(address, i2c_indexed_bytes(transfer.range.index, transfer.index_width, data));
  }
  return in_pieces(transfer, calls, [&](uint8_t command, size_t offset, size_t length) {
    const std::span<const uint8_t> piece = data.subspan(offset, length);
    if (calls == i2c_call_set::smbus_block) {
      return bus.smbus_write_i2c_block(address, command, piece);
    }
    if (transfer.data_width == 8) {
      return bus.smbus_write_byte_data(address, command, piece[0]);
    }
    return bus.smbus_write_word_data(address, command,
                                     static_cast<uint16_t>(piece[0] | piece[1] << 8));
  });
}

// The transfer on the bus with the calls chosen for its direction; a device
// that does not answer stays silent, since the tool's own message says it.
template <class Transfer>
board_outcome on_bus(i2c_bus_session& session, i2c_transfer_kind kind,
                     const i2c_device_transfer& transfer, i2c_directions directions,
                     Transfer move) {
  if (!sendable(transfer)) {
    return board_failure::kept_silent(silence::out_of_reach);
  }
  return session.with([&](i2c_adapter& bus) -> board_outcome {
    i2c_calls calls;
    if (board_outcome failure =
            choose_i2c_calls(bus, kind, device_smbus_needs(transfer), directions, calls)) {
      return failure;
    }
    return move(bus, calls);
  });
}

}  // namespace

board_outcome i2c_bus_devices::read(const i2c_device_transfer& transfer, std::span<uint8_t> out) {
  i2c_message_limits& limits = bus_->limits();
  return on_bus(*bus_, kind_, transfer, {.read = true}, [&](i2c_adapter& bus, i2c_calls calls) {
    return read_with(bus, transfer, calls.reads, limits, out);
  });
}

board_outcome i2c_bus_devices::write(const i2c_device_transfer& transfer,
                                     std::span<const uint8_t> data) {
  return on_bus(*bus_, kind_, transfer, {.write = true}, [&](i2c_adapter& bus, i2c_calls calls) {
    return write_with(bus, transfer, calls.writes, data);
  });
}
