/*
 * Opens one I2C session and builds on it the EEPROMs that settings place on the bus, plus the I2C
 * devices.
 */
#include "board/bus_backends.h"

#include <memory>

#include "board/i2c_core/eeprom_bus_store.h"
#include "board/i2c_core/i2c_bus_device.h"
#include "board/i2c_core/i2c_bus_session.h"

void add_bus_backends(const board_settings& settings, const board_folder& folder,
                      board_backends& backends) {
  // i2c_bus_kind is dereferenced unchecked, so settings must name a bus.
  const auto bus = std::make_shared<i2c_bus_session>(
      settings.i2c_bus_kind->opener({settings.i2c_bus, folder, settings.i2c_speed}));
  backends.bus = bus;
  // The pairs hold pointers, so the assignment below fills backends itself, not a copy.
  for (auto [eeprom, backend] : {std::pair{&settings.cypress_eeprom, &backends.cypress_eeprom},
                                 std::pair{&settings.dut_eeprom, &backends.dut_eeprom}}) {
    if (eeprom->on_bus) {
      *backend = std::make_unique<eeprom_on_bus>(*bus, eeprom->part, settings.i2c_transfers);
    }
  }
  backends.i2c_devices = std::make_unique<i2c_bus_devices>(*bus, settings.i2c_transfers);
}
