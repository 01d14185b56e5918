// The exported operations of libkxdll.so: each hands its call to the one
// simulated board of the process. The lock keeps the board whole should a
// caller use it from several threads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string_view>

#include "board/board.h"
#include "board/kxdll.h"
#include "board/settings/operation.h"

namespace {

std::mutex board_lock;

simulated_board& the_board() {
  static simulated_board board;
  return board;
}

// "libkxdll: OPERATION: REASON" on standard error in one write, built in a
// fixed buffer: memory may be what ran out.
void tell_failure(kx_operation operation, std::string_view reason) noexcept {
  char line[256];
  size_t length = 0;
  for (const std::string_view part : {std::string_view("libkxdll: "), kx_operation_name(operation),
                                      std::string_view(": "), reason}) {
    const size_t taken = std::min(part.size(), sizeof line - 1 - length);
    std::memcpy(line + length, part.data(), taken);
    length += taken;
  }
  line[length++] = '\n';
  std::fwrite(line, 1, length, stderr);
}

// Memory kept back for the moment it runs out. A process at its limit
// (ulimit -v) cannot even allocate the std::bad_alloc that would say so, and
// the C++ runtime then ends it. While an operation runs, the new handler
// gives this memory back at the first failed allocation, so that the retried
// allocation, or the exception that follows it, has room; an operation that
// finds no memory for the reserve fails before it starts.
constexpr size_t memory_reserve_size = size_t{16} * 1024;
void* memory_reserve = nullptr;
std::new_handler outer_new_handler = nullptr;

void release_memory_reserve() {
  std::free(memory_reserve);
  memory_reserve = nullptr;
  std::set_new_handler(outer_new_handler);  // the next failure goes on as it would have
}

// The reserve's handler for the length of one operation, the caller's after.
class memory_reserve_handler {
 public:
  memory_reserve_handler() noexcept {
    if (memory_reserve == nullptr) memory_reserve = std::malloc(memory_reserve_size);
    outer_new_handler = std::get_new_handler();
    if (memory_reserve != nullptr) std::set_new_handler(release_memory_reserve);
  }
  ~memory_reserve_handler() { std::set_new_handler(outer_new_handler); }
  memory_reserve_handler(const memory_reserve_handler&) = delete;
  memory_reserve_handler& operator=(const memory_reserve_handler&) = delete;

  bool held() const { return memory_reserve != nullptr; }
};

constexpr std::string_view out_of_memory = "Cannot allocate memory";

// Runs one operation under the board's lock. No C++ exception may cross the
// C boundary: one that escapes the board (memory running out, above all)
// fails the call with its line instead of ending the caller's process.
template <class Operation>
int32_t guarded(kx_operation operation, Operation perform) noexcept {
  try {
    const std::lock_guard lock(board_lock);
    const memory_reserve_handler reserve;
    if (!reserve.held()) {
      tell_failure(operation, out_of_memory);
      return 0;
    }
    return perform(the_board());
  } catch (const std::bad_alloc&) {
    tell_failure(operation, out_of_memory);
  } catch (const std::exception& error) {
    tell_failure(operation, error.what());
  } catch (...) {
    tell_failure(operation, "unknown error");
  }
  return 0;
}

}  // namespace

int32_t KxDebugModuleModifyAll(int32_t debug_setting) {
  return guarded(kx_operation::debug_module_modify_all, [&](simulated_board& board) {
    return board.debug_module_modify_all(debug_setting);
  });
}

int32_t KxBoardConfigureGuiChangeCallback(KxBoardCallback callback) {
  return guarded(kx_operation::configure_gui_change_callback, [&](simulated_board& board) {
    return board.configure_gui_change_callback(callback);
  });
}

int32_t KxBoardConfigureDllEventCallback(KxBoardCallback callback) {
  return guarded(kx_operation::configure_dll_event_callback, [&](simulated_board& board) {
    return board.configure_dll_event_callback(callback);
  });
}

int32_t KxBoardEnum(int32_t* out1, int32_t* out2, uint8_t out3[16]) {
  return guarded(kx_operation::board_enum,
                 [&](simulated_board& board) { return board.enumerate(out1, out2, out3); });
}

int32_t KxBoardGetDutEEPROMType(int32_t board_number, int32_t slot, int32_t* type) {
  return guarded(kx_operation::get_dut_eeprom_type, [&](simulated_board& board) {
    return board.get_dut_eeprom_type(board_number, slot, type);
  });
}

int32_t KxBoardReadCypressEEPROM(int32_t board_number, int32_t slot, uint8_t* buffer,
                                 int32_t length) {
  return guarded(kx_operation::read_cypress_eeprom, [&](simulated_board& board) {
    return board.read_cypress_eeprom(board_number, slot, buffer, length);
  });
}

int32_t KxBoardWriteCypressEEPROM(int32_t board_number, int32_t slot, const uint8_t* buffer,
                                  int32_t length) {
  return guarded(kx_operation::write_cypress_eeprom, [&](simulated_board& board) {
    return board.write_cypress_eeprom(board_number, slot, buffer, length);
  });
}

int32_t KxBoardReadDutEEPROM(int32_t board_number, int32_t slot, uint8_t* buffer, int32_t length) {
  return guarded(kx_operation::read_dut_eeprom, [&](simulated_board& board) {
    return board.read_dut_eeprom(board_number, slot, buffer, length);
  });
}

int32_t KxBoardWriteDutEEPROM(int32_t board_number, int32_t slot, const uint8_t* buffer,
                              int32_t length) {
  return guarded(kx_operation::write_dut_eeprom, [&](simulated_board& board) {
    return board.write_dut_eeprom(board_number, slot, buffer, length);
  });
}

int32_t KxBoardReadI2CDEVICE(int32_t board_number, int32_t address, int32_t index, uint8_t* buffer,
                             int32_t count, int32_t data_width) {
  return guarded(kx_operation::read_i2c_device, [&](simulated_board& board) {
    return board.read_i2c_device(board_number, address, index, buffer, count, data_width);
  });
}

int32_t KxBoardWriteI2CDEVICE(int32_t board_number, int32_t address, int32_t index,
                              const uint8_t* buffer, int32_t count, int32_t addr_width,
                              int32_t data_width) {
  return guarded(kx_operation::write_i2c_device, [&](simulated_board& board) {
    return board.write_i2c_device(board_number, address, index, buffer, count, addr_width,
                                  data_width);
  });
}

int32_t KxBoardShutdown(void) {
  return guarded(kx_operation::shutdown, [](simulated_board& board) { return board.shutdown(); });
}
