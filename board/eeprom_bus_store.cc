#include "board/eeprom_bus_store.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "files/files.h"
#include "board/i2c_bus.h"

namespace {

std::optional<i2c_bus> open_bus(const eeprom_target& target) {
  return i2c_bus::open(join_path(target.board_directory, target.bus));
}

// Sequential reads of the part's first out.size() bytes, one per device address.
bool read_part(const i2c_bus& bus, const i2c_eeprom_part& part, std::span<uint8_t> out) {
  const size_t per_address = i2c_eeprom_bytes_per_address(part.index_width);
  for (size_t offset = 0; offset < out.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    const size_t length = std::min(out.size() - offset, per_address - where.index);
    if (!bus.write_then_read(where.device, i2c_indexed_bytes(where.index, part.index_width),
                             out.subspan(offset, length))) {
      return false;
    }
    offset += length;
  }
  return true;
}

// Waits for the part at device to finish its write cycle.
bool poll_until_ready(const i2c_bus& bus, uint8_t device) {
  uint8_t ignored[1];
  for (int poll = 0; poll < eeprom_bus_max_polls; ++poll) {
    if (poll > 0) {
      std::this_thread::sleep_for(eeprom_bus_poll_interval);
    }
    if (bus.read(device, ignored)) {
      return true;
    }
  }
  return false;
}

bool read_eeprom_bus(const eeprom_target& target, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), uint8_t{0xFF});
  const std::optional<i2c_bus> bus = open_bus(target);
  return bus && read_part(*bus, target.part, out.first(std::min(out.size(), target.part.size)));
}

bool write_eeprom_bus(const eeprom_target& target, std::span<const uint8_t> data) {
  const i2c_eeprom_part& part = target.part;
  if (data.size() > part.size) {
    return false;
  }
  const std::optional<i2c_bus> bus = open_bus(target);
  if (!bus) {
    return false;
  }
  for (size_t offset = 0; offset < data.size();) {
    const i2c_eeprom_location where = i2c_eeprom_locate(part, offset);
    const size_t length = std::min(data.size() - offset, part.page_size - offset % part.page_size);
    if (!bus->write(where.device, i2c_indexed_bytes(where.index, part.index_width,
                                                    data.subspan(offset, length))) ||
        !poll_until_ready(*bus, where.device)) {
      return false;
    }
    offset += length;
  }
  std::vector<uint8_t> written(data.size());
  return read_part(*bus, part, written) && std::equal(written.begin(), written.end(), data.begin());
}

}  // namespace

const eeprom_store eeprom_bus_store{read_eeprom_bus, write_eeprom_bus};
