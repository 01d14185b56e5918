#include "board/backends.h"

#include "board/file_board/eeprom_file_store.h"
#include "board/file_board/i2c_file_device.h"
#include "board/linux_i2c/eeprom_bus_store.h"
#include "board/linux_i2c/i2c_bus_device.h"
#include "files/files.h"

namespace {

std::unique_ptr<eeprom_backend> eeprom(const board_settings& settings,
                                       const eeprom_settings& eeprom, i2c_bus_session* bus,
                                       const std::string& directory, bool make_parents) {
  // The settings refuse an EEPROM on the bus without i2c_bus.
  if (eeprom.on_bus) {
    return std::make_unique<eeprom_on_bus>(*bus, eeprom.part, settings.i2c_transfers);
  }
  return std::make_unique<eeprom_file>(directory, make_parents, eeprom.file);
}

}  // namespace

board_backends build_board_backends(const board_settings& settings, const std::string& directory,
                                    bool make_parents) {
  board_backends backends;
  if (!settings.i2c_bus.empty()) {
    backends.bus = std::make_unique<i2c_bus_session>(join_path(directory, settings.i2c_bus));
  }
  i2c_bus_session* bus = backends.bus.get();
  backends.cypress_eeprom = eeprom(settings, settings.cypress_eeprom, bus, directory, make_parents);
  backends.dut_eeprom = eeprom(settings, settings.dut_eeprom, bus, directory, make_parents);
  if (bus != nullptr) {
    backends.i2c_devices = std::make_unique<i2c_bus_devices>(*bus, settings.i2c_transfers);
  } else {
    backends.i2c_devices = std::make_unique<i2c_file_devices>(directory);
  }
  return backends;
}
