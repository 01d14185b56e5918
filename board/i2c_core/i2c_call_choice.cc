#include "board/i2c_core/i2c_call_choice.h"

#include <string>

namespace {

board_outcome choose_reads(const i2c_adapter& bus, i2c_transfer_kind kind, const smbus_needs& needs,
                           i2c_call_set& reads) {
  const bool block = needs.block_read != 0 &&
                     (kind == i2c_transfer_kind::smbus_block ||
                      (kind == i2c_transfer_kind::automatic && bus.has(needs.block_read)));
  reads = block ? i2c_call_set::smbus_block : i2c_call_set::smbus_byte;
  return bus.require(block ? needs.block_read : needs.byte_read);
}

board_outcome choose_writes(const i2c_adapter& bus, i2c_transfer_kind kind,
                            const smbus_needs& needs, i2c_call_set& writes) {
  if (kind == i2c_transfer_kind::automatic) {
    return board_failure::told(bus.name() +
                               ": an adapter without plain I2C is written only with "
                               "i2c_transfers=smbus-block or smbus-byte in board.txt");
  }
  const bool block = kind == i2c_transfer_kind::smbus_block;
  writes = block ? i2c_call_set::smbus_block : i2c_call_set::smbus_byte;
  return bus.require(block ? needs.block_write : needs.byte_write);
}

}  // namespace

board_outcome choose_i2c_calls(const i2c_adapter& bus, i2c_transfer_kind kind,
                               const smbus_needs& needs, i2c_directions directions,
                               i2c_calls& calls) {
  if (kind == i2c_transfer_kind::i2c || (kind == i2c_transfer_kind::automatic &&
                                         (bus.has(i2c_func_plain) || !needs.impossible.empty()))) {
    calls = {i2c_call_set::i2c, i2c_call_set::i2c};
    return bus.require(i2c_func_plain);
  }
  if (!needs.impossible.empty()) {
    return board_failure::told(bus.name() + ": " + std::string(needs.impossible));
  }
  if (directions.read) {
    if (board_outcome failure = choose_reads(bus, kind, needs, calls.reads)) {
      return failure;
    }
  }
  if (directions.write) {
    return choose_writes(bus, kind, needs, calls.writes);
  }
  return std::nullopt;
}
