#include "board/i2c_core/eeprom_bus_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/i2c_core/eeprom_bus_calls.h"
#include "board/i2c_core/eeprom_read_back.h"
#include "board/i2c_core/eeprom_write_cycle_wait.h"
#include "board/i2c_core/i2c_message_pieces.h"

namespace {

// The most data bytes the part's own setting lets a message carry.
size_t io_cap(const i2c_eeprom_part& part) {
  return part.io_limit == 0 ? i2c_max_message_bytes : part.io_limit;
}

// The part's first out.size() bytes, one sequential read per device address,
// in as few pieces as the adapter takes.
board_outcome read_part(i2c_adapter& bus, const eeprom_bus_calls& calls,
                        const i2c_eeprom_part& part, i2c_message_limits& limits,
                        std::span<uint8_t> out) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  for (size_t offset = 0; offset < out.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    const size_t length = std::min(out.size() - offset, per_address - where.index);
    if (board_outcome failure = in_message_pieces(
            bus, length, 1, limits.read, io_cap(part), [&](size_t from, size_t bytes) {
              return calls.read(where.device, where.index + static_cast<uint32_t>(from),
                                out.subspan(offset + from, bytes));
            })) {
      return failure;
    }
    offset += length;
  }
  return std::nullopt;
}

// The outcome, with a part that did not answer told here, where it is known
// to be an EEPROM that should have.
board_outcome answered(const i2c_adapter& bus, uint8_t device, board_outcome outcome,
                       bool after_write) {
  if (outcome && outcome->is(silence::no_answer)) {
    return board_failure::told(
        bus.name() + ": no answer from " + i2c_address_text(device) +
        (after_write ? " for " + std::to_string(eeprom_bus_write_deadline.count() / 1000) +
                           " ms after a write"
                     : ""));
  }
  return outcome;
}

// The calls for the directions, with the bus's functions.
board_outcome choose(i2c_adapter& bus, i2c_transfer_kind kind, const i2c_eeprom_part& part,
                     i2c_directions directions, std::optional<eeprom_bus_calls>& calls) {
  i2c_calls chosen;
  if (board_outcome failure =
          choose_i2c_calls(bus, kind, eeprom_smbus_needs(part.index_width), directions, chosen)) {
    return failure;
  }
  calls.emplace(bus, part.index_width, chosen);
  return std::nullopt;
}

// One write call of the bytes from offset on, once the last cycle is over.
board_outcome write_piece(i2c_adapter& bus, const eeprom_bus_calls& calls,
                          const i2c_eeprom_part& part, write_cycle_wait& wait, size_t offset,
                          std::span<const uint8_t> bytes) {
  const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
  const bool after_write = wait.pending();
  board_outcome outcome = wait.then([&] { return calls.write(where.device, where.index, bytes); });
  if (board_outcome failure = answered(bus, where.device, std::move(outcome), after_write)) {
    return failure;
  }
  wait.cycle_started();
  return std::nullopt;
}

board_outcome write_part(i2c_adapter& bus, const eeprom_bus_calls& calls,
                         const i2c_eeprom_part& part, i2c_message_limits& limits,
                         std::span<const uint8_t> data) {
  write_cycle_wait wait;
  for (size_t offset = 0; offset < data.size();) {
    const size_t length = std::min(
        {data.size() - offset, part.page_size - offset % part.page_size, calls.max_write_bytes()});
    if (board_outcome failure = in_message_pieces(
            bus, length, 1, limits.write, io_cap(part), [&](size_t from, size_t bytes) {
              return write_piece(bus, calls, part, wait, offset + from,
                                 data.subspan(offset + from, bytes));
            })) {
      return failure;
    }
    offset += length;
  }
  std::vector<uint8_t> written(data.size());
  const bool after_write = wait.pending();
  if (after_write && !bus.write_then_read_is_whole() && calls.reads_with_write_then_read()) {
    // Its read would not tell a refused address write: the part is polled
    // with a read alone until it has ended its write cycle.
    uint8_t byte = 0;
    board_outcome polled = wait.then([&] { return bus.read(part.address, {&byte, 1}); });
    if (board_outcome failure = answered(bus, part.address, std::move(polled), true)) {
      return failure;
    }
    wait = write_cycle_wait();
  }
  board_outcome outcome = wait.then([&] { return read_part(bus, calls, part, limits, written); });
  if (board_outcome failure = answered(bus, part.address, std::move(outcome), after_write)) {
    return failure;
  }
  return eeprom_read_back_difference(bus.name(), part.address, data, written);
}

}  // namespace

board_outcome eeprom_on_bus::read(std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  return bus_->with([&](i2c_adapter& bus) -> board_outcome {
    std::optional<eeprom_bus_calls> calls;
    if (board_outcome failure = choose(bus, kind_, part_, {.read = true}, calls)) {
      return failure;
    }
    return answered(
        bus, part_.address,
        read_part(bus, *calls, part_, bus_->limits(), out.first(std::min(out.size(), part_.size))),
        false);
  });
}

board_outcome eeprom_on_bus::write(std::span<const uint8_t> data) {
  if (data.size() > part_.size) {
    return board_failure::kept_silent(silence::out_of_reach);
  }
  return bus_->with([&](i2c_adapter& bus) -> board_outcome {
    std::optional<eeprom_bus_calls> calls;
    if (board_outcome failure = choose(bus, kind_, part_, {.read = true, .write = true}, calls)) {
      return failure;
    }
    board_outcome outcome = write_part(bus, *calls, part_, bus_->limits(), data);
    if (outcome && bus.gone()) {
      // What reached the part stays there, and nothing can put it right.
      return board_failure::told(outcome->line() + "; the EEPROM may now be partly written");
    }
    return outcome;
  });
}
