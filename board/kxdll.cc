// The exported operations of libkxdll.so: each hands its call to the one
// simulated board of the process. The lock keeps the board whole should a
// caller use it from several threads.
#include "board/kxdll.h"

#include <mutex>

#include "board/board.h"

namespace {

// Each exported function holds this for its whole call, so calls from several threads run one
// after another. It is not recursive: code running inside an operation, a callback for instance,
// must not call the library again on the same thread.
std::mutex board_lock;

// Built at the first call, which happens under the lock, and kept until the process exits; every
// later call gets the same object.
simulated_board& the_board() {
  static simulated_board board;
  return board;
}

}  // namespace

// The lock is taken before the board is fetched and released only once the result is there. The
// functions below keep the same order.
int32_t KxDebugModuleModifyAll(int32_t debug_setting) {
  const std::lock_guard lock(board_lock);
  return the_board().debug_module_modify_all(debug_setting);
}

int32_t KxBoardConfigureGuiChangeCallback(KxBoardCallback callback) {
  const std::lock_guard lock(board_lock);
  return the_board().configure_gui_change_callback(callback);
}

int32_t KxBoardConfigureDllEventCallback(KxBoardCallback callback) {
  const std::lock_guard lock(board_lock);
  return the_board().configure_dll_event_callback(callback);
}

// The pointers go to the board as they came, null included.
int32_t KxBoardEnum(int32_t* out1, int32_t* out2, uint8_t out3[16]) {
  const std::lock_guard lock(board_lock);
  return the_board().enumerate(out1, out2, out3);
}

int32_t KxBoardGetDutEEPROMType(int32_t board, int32_t slot, int32_t* type) {
  const std::lock_guard lock(board_lock);
  return the_board().get_dut_eeprom_type(board, slot, type);
}

int32_t KxBoardReadCypressEEPROM(int32_t board, int32_t slot, uint8_t* buffer, int32_t length) {
  const std::lock_guard lock(board_lock);
  return the_board().read_cypress_eeprom(board, slot, buffer, length);
}

int32_t KxBoardWriteCypressEEPROM(int32_t board, int32_t slot, const uint8_t* buffer,
                                  int32_t length) {
  const std::lock_guard lock(board_lock);
  return the_board().write_cypress_eeprom(board, slot, buffer, length);
}

int32_t KxBoardReadDutEEPROM(int32_t board, int32_t slot, uint8_t* buffer, int32_t length) {
  const std::lock_guard lock(board_lock);
  return the_board().read_dut_eeprom(board, slot, buffer, length);
}

int32_t KxBoardWriteDutEEPROM(int32_t board, int32_t slot, const uint8_t* buffer, int32_t length) {
  const std::lock_guard lock(board_lock);
  return the_board().write_dut_eeprom(board, slot, buffer, length);
}

// No index width is passed here, while the write below takes addr_width ahead of data_width. Both
// are plain int32_t, so swapping them would compile without a word.
int32_t KxBoardReadI2CDEVICE(int32_t board, int32_t address, int32_t index, uint8_t* buffer,
                             int32_t count, int32_t data_width) {
  const std::lock_guard lock(board_lock);
  return the_board().read_i2c_device(board, address, index, buffer, count, data_width);
}

int32_t KxBoardWriteI2CDEVICE(int32_t board, int32_t address, int32_t index, const uint8_t* buffer,
                              int32_t count, int32_t addr_width, int32_t data_width) {
  const std::lock_guard lock(board_lock);
  return the_board().write_i2c_device(board, address, index, buffer, count, addr_width, data_width);
}

// Ends the run but does not destroy the board object: the next call reaches the same one, which
// then reads its settings afresh.
int32_t KxBoardShutdown(void) {
  const std::lock_guard lock(board_lock);
  return the_board().shutdown();
}
