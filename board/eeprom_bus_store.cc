/*
 * Reads and writes an EEPROM over the I2C bus in pieces that the part can take in one transfer.
 * Both entry points open the bus for the one call and choose the transfer calls by the part's
 * index width before moving data. A write waits out the part's busy time after each piece, then
 * reads everything back through the same helper that serves reads.
 */
#include "board/eeprom_bus_store.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "board/eeprom_bus_calls.h"
#include "board/problem.h"
#include "files/files.h"

namespace {

// Whether outcome is done; a part that did not answer is noted here, where
// it is known to be an EEPROM that should have.
bool answered(const i2c_bus& bus, uint8_t device, i2c_outcome outcome) {
  if (outcome == i2c_outcome::no_answer) {
    note_problem(bus.path() + ": no answer from " + i2c_address_text(device));
  }
  return outcome == i2c_outcome::done;
}

// Sequential reads of the part's first out.size() bytes, one per device address.
bool read_part(const eeprom_bus_calls& calls, const i2c_bus& bus, const i2c_eeprom_part& part,
               std::span<uint8_t> out) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  for (size_t offset = 0; offset < out.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    // Stops where the device address changes: with 256 bytes per address, 300 bytes from offset 0
    // are read as 256 and then 44.
    const size_t length = std::min(out.size() - offset, per_address - where.index);
    if (!answered(bus, where.device,
                  calls.read(where.device, where.index, out.subspan(offset, length)))) {
      return false;
    }
    offset += length;
  }
  return true;
}

// Waits for the part at device to finish its write cycle.
bool wait_until_ready(const eeprom_bus_calls& calls, const i2c_bus& bus, uint8_t device) {
  const auto deadline = std::chrono::steady_clock::now() + eeprom_bus_write_deadline;
  for (;;) {
    std::this_thread::sleep_for(eeprom_bus_poll_pause);
    const i2c_outcome outcome = calls.poll(device);
    // Only a missing answer means still busy; another failure ends the wait at once, without a
    // note here.
    if (outcome != i2c_outcome::no_answer) {
      return outcome == i2c_outcome::done;
    }
    // Tested after the poll, so the part is asked at least once however long the sleep took.
    if (std::chrono::steady_clock::now() >= deadline) {
      note_problem(bus.path() + ": no answer from " + i2c_address_text(device) + " for " +
                   std::to_string(eeprom_bus_write_deadline.count() / 1000) +
                   " ms after a write");
      return false;
    }
  }
}

bool read_eeprom_bus(const eeprom_target& target, std::span<uint8_t> out) {
  // Filled before anything can fail, so bytes that were not read are 0xFF even when the result is
  // false.
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const std::optional<i2c_bus> bus = i2c_bus::open(join_path(target.board_directory, target.bus));
  if (!bus) {
    return false;
  }
  const std::optional<eeprom_bus_calls> calls =
      eeprom_bus_calls::choose(*bus, target.transfers, target.part.index_width, false);
  return calls &&
         read_part(*calls, *bus, target.part, out.first(std::min(out.size(), target.part.size)));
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
  for (size_t offset = 0; offset < data.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    // A 24-series part wraps to the start of the page when a write runs past its end. With 32-byte
    // pages and at most 20 bytes a call, pieces from offset 0 are 20, 12, 20, 12 and so on.
    const size_t length = std::min({data.size() - offset, part.page_size - offset % part.page_size,
                                    calls->max_write_bytes()});
    // The wait runs only after an acknowledged write, and polls the device address just written,
    // which may differ from the part's first one.
    if (!answered(*bus, where.device,
                  calls->write(where.device, where.index, data.subspan(offset, length))) ||
        !wait_until_ready(*calls, *bus, where.device)) {
      return false;
    }
    offset += length;
  }
  // Empty data sends no write and compares equal, so it succeeds once the bus is open and the
  // calls are chosen.
  std::vector<uint8_t> written(data.size());
  if (!read_part(*calls, *bus, part, written)) {
    return false;
  }
  if (!std::equal(written.begin(), written.end(), data.begin())) {
    // Names the part's base address, wherever the difference lies.
    note_problem(bus->path() + ": " + i2c_address_text(part.address) +
                 " reads back other bytes than were written");
    return false;
  }
  return true;
}

}  // namespace

// The header's extern declaration gives this const object external linkage; the functions
// themselves are reached only through it.
const eeprom_store eeprom_bus_store{read_eeprom_bus, write_eeprom_bus};
