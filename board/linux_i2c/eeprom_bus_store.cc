#include "board/linux_i2c/eeprom_bus_store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "board/backend/problem.h"
#include "board/linux_i2c/eeprom_bus_calls.h"
#include "board/linux_i2c/eeprom_write_cycle_wait.h"
#include "files/files.h"

namespace {

// The part's first out.size() bytes, one sequential read per device address.
i2c_outcome read_part(const eeprom_bus_calls& calls, const i2c_eeprom_part& part,
                      std::span<uint8_t> out) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  for (size_t offset = 0; offset < out.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    const size_t length = std::min(out.size() - offset, per_address - where.index);
    const i2c_outcome outcome = calls.read(where.device, where.index, out.subspan(offset, length));
    if (outcome != i2c_outcome::done) {
      return outcome;
    }
    offset += length;
  }
  return i2c_outcome::done;
}

// Whether outcome is done; a part that did not answer is noted here, where
// it is known to be an EEPROM that should have.
bool answered(const i2c_bus& bus, uint8_t device, i2c_outcome outcome, bool after_write) {
  if (outcome == i2c_outcome::no_answer) {
    note_problem(bus.path() + ": no answer from " + i2c_address_text(device) +
                 (after_write ? " for " + std::to_string(eeprom_bus_write_deadline.count() / 1000) +
                                    " ms after a write"
                              : ""));
  }
  return outcome == i2c_outcome::done;
}

bool read_eeprom_bus(const eeprom_target& target, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const std::optional<i2c_bus> bus = i2c_bus::open(join_path(target.board_directory, target.bus));
  if (!bus) {
    return false;
  }
  const std::optional<eeprom_bus_calls> calls =
      eeprom_bus_calls::choose(*bus, target.transfers, target.part.index_width, false);
  return calls &&
         answered(*bus, target.part.address,
                  read_part(*calls, target.part, out.first(std::min(out.size(), target.part.size))),
                  false);
}

bool write_eeprom_bus(const eeprom_target& target, std::span<const uint8_t> data) {
  const i2c_eeprom_part& part = target.part;
  if (data.size() > part.size) {
    return false;
  }
  const std::optional<i2c_bus> bus = i2c_bus::open(join_path(target.board_directory, target.bus));
  if (!bus) {
    return false;
  }
  const std::optional<eeprom_bus_calls> calls =
      eeprom_bus_calls::choose(*bus, target.transfers, part.index_width, true);
  if (!calls) {
    return false;
  }
  write_cycle_wait wait;
  for (size_t offset = 0; offset < data.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    const size_t length = std::min(
        {data.size() - offset, part.page_size - offset % part.page_size, calls->max_write_bytes()});
    const bool after_write = wait.pending();
    const i2c_outcome outcome = wait.then(
        [&] { return calls->write(where.device, where.index, data.subspan(offset, length)); });
    if (!answered(*bus, where.device, outcome, after_write)) {
      return false;
    }
    wait.cycle_started();
    offset += length;
  }
  std::vector<uint8_t> written(data.size());
  if (!answered(*bus, part.address, wait.then([&] { return read_part(*calls, part, written); }),
                wait.pending())) {
    return false;
  }
  if (!std::equal(written.begin(), written.end(), data.begin())) {
    note_problem(bus->path() + ": " + i2c_address_text(part.address) +
                 " reads back other bytes than were written");
    return false;
  }
  return true;
}

}  // namespace

const eeprom_store eeprom_bus_store{read_eeprom_bus, write_eeprom_bus};
