/*
 * Fills each backend slot in order of preference: the I2C bus first, then files of the board
 * folder for slots still null.
 */
#include "board/backends.h"

#include "board/bus_backends.h"
#include "board/file_board/eeprom_file_store.h"
#include "board/file_board/i2c_file_device.h"

board_backends build_board_backends(const board_settings& settings, board_folder& folder) {
  board_backends backends;
  // The settings refuse an EEPROM on the bus without i2c_bus.
  if (!settings.i2c_bus.empty()) {
    add_bus_backends(settings, folder, backends);
  }
  // The pairs hold pointers, so the assignment below lands in backends itself, not in a copy made
  // for the list.
  for (auto [eeprom, backend] : {std::pair{&settings.cypress_eeprom, &backends.cypress_eeprom},
                                 std::pair{&settings.dut_eeprom, &backends.dut_eeprom}}) {
    if (!*backend) {
      *backend = std::make_unique<eeprom_file>(folder, eeprom->file);
    }
  }
  if (!backends.i2c_devices) {
    backends.i2c_devices = std::make_unique<i2c_file_devices>(folder);
  }
  return backends;
}
