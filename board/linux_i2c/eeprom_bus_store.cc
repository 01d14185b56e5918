/*
 * Moves a whole image between a buffer and the part, inside the bus session's with(). Both
 * directions first choose the calls the adapter can do, then cut the image into pieces that stay
 * within one device address. A write also stays within pages, passes every call through one
 * write_cycle_wait, and ends by reading the bytes back through that same wait. An empty outcome
 * means success, and the first failure ends the work, leaving pages already written as they are.
 */
#include "board/linux_i2c/eeprom_bus_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/linux_i2c/eeprom_bus_calls.h"
#include "board/linux_i2c/eeprom_write_cycle_wait.h"

namespace {

// The part's first out.size() bytes, one sequential read per device address.
board_outcome read_part(const eeprom_bus_calls& calls, const i2c_eeprom_part& part,
                        std::span<uint8_t> out) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  for (size_t offset = 0; offset < out.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    // On a part with 256 bytes per address, 300 bytes become 256 from the first address and 44
    // from the next.
    const size_t length = std::min(out.size() - offset, per_address - where.index);
    if (board_outcome failure =
            calls.read(where.device, where.index, out.subspan(offset, length))) {
      return failure;
    }
    offset += length;
  }
  return std::nullopt;
}

// The outcome, with a part that did not answer told here, where it is known
// to be an EEPROM that should have.
board_outcome answered(const i2c_bus& bus, uint8_t device, board_outcome outcome,
                       bool after_write) {
  // Other failures pass through unchanged; only silence gets a line naming the bus and the
  // address.
  if (outcome && outcome->is(silence::no_answer)) {
    return board_failure::told(
        bus.path() + ": no answer from " + i2c_address_text(device) +
        (after_write ? " for " + std::to_string(eeprom_bus_write_deadline.count() / 1000) +
                           " ms after a write"
                     : ""));
  }
  return outcome;
}

// The calls for the directions, with the bus's functions.
board_outcome choose(const i2c_bus& bus, i2c_transfer_kind kind, const i2c_eeprom_part& part,
                     i2c_directions directions, std::optional<eeprom_bus_calls>& calls) {
  i2c_calls chosen;
  if (board_outcome failure =
          choose_i2c_calls(bus, kind, eeprom_smbus_needs(part.index_width), directions, chosen)) {
    return failure;
  }
  calls.emplace(bus, part.index_width, chosen);
  return std::nullopt;
}

board_outcome write_part(const i2c_bus& bus, const eeprom_bus_calls& calls,
                         const i2c_eeprom_part& part, std::span<const uint8_t> data) {
  write_cycle_wait wait;
  for (size_t offset = 0; offset < data.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    // The smallest of three limits: bytes left, room in the page, one call's capacity. With
    // 32-byte pages and 31-byte calls, offset 0 takes 31 bytes and offset 31 takes the 1 left in
    // the page.
    const size_t length = std::min(
        {data.size() - offset, part.page_size - offset % part.page_size, calls.max_write_bytes()});
    const bool after_write = wait.pending();
    board_outcome outcome = wait.then(
        [&] { return calls.write(where.device, where.index, data.subspan(offset, length)); });
    if (board_outcome failure = answered(bus, where.device, std::move(outcome), after_write)) {
      return failure;
    }
    // Reached only once the part took the write, so the wait counts from an accepted call.
    wait.cycle_started();
    offset += length;
  }
  std::vector<uint8_t> written(data.size());
  // The last page may still be programming, so the read-back goes through the wait too; a repeated
  // attempt starts again at the part's first byte.
  if (board_outcome failure =
          answered(bus, part.address, wait.then([&] { return read_part(calls, part, written); }),
                   wait.pending())) {
    return failure;
  }
  if (!std::equal(written.begin(), written.end(), data.begin())) {
    return board_failure::told(bus.path() + ": " + i2c_address_text(part.address) +
                               " reads back other bytes than were written");
  }
  return std::nullopt;
}

}  // namespace

board_outcome eeprom_on_bus::read(std::span<uint8_t> out) {
  // Done before the bus is touched, so a failed read leaves no stale caller bytes.
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  return bus_->with([&](const i2c_bus& bus) -> board_outcome {
    std::optional<eeprom_bus_calls> calls;
    if (board_outcome failure = choose(bus, kind_, part_, {.read = true}, calls)) {
      return failure;
    }
    return answered(bus, part_.address,
                    read_part(*calls, part_, out.first(std::min(out.size(), part_.size))), false);
  });
}

board_outcome eeprom_on_bus::write(std::span<const uint8_t> data) {
  if (data.size() > part_.size) {
    return board_failure::kept_silent(silence::out_of_reach);
  }
  return bus_->with([&](const i2c_bus& bus) -> board_outcome {
    std::optional<eeprom_bus_calls> calls;
    // Reading is asked for as well, so an adapter that cannot do the read-back is refused before
    // anything is programmed.
    if (board_outcome failure = choose(bus, kind_, part_, {.read = true, .write = true}, calls)) {
      return failure;
    }
    return write_part(bus, *calls, part_, data);
  });
}
