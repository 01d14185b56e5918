// The twelve operations of the board layer, by name: the names that the call
// log writes and that result.NAME settings use.
#ifndef CARDSTAMP_BOARD_SETTINGS_OPERATION_H
#define CARDSTAMP_BOARD_SETTINGS_OPERATION_H

#include <cstddef>
#include <optional>
#include <string_view>

enum class kx_operation {
  debug_module_modify_all,
  configure_gui_change_callback,
  configure_dll_event_callback,
  board_enum,
  get_dut_eeprom_type,
  read_cypress_eeprom,
  write_cypress_eeprom,
  read_dut_eeprom,
  write_dut_eeprom,
  read_i2c_device,
  write_i2c_device,
  shutdown,
};

inline constexpr size_t kx_operation_count = 12;

// The exported name, e.g. "KxBoardEnum".
std::string_view kx_operation_name(kx_operation operation);

// The operation with that exact exported name.
std::optional<kx_operation> kx_operation_named(std::string_view name);

#endif
