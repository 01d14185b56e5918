#include "board/board.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "board/backend/i2c_transfer.h"
#include "board/backend/problem.h"
#include "board/call_log.h"
#include "board/file_board/all_in_one_image.h"
#include "board/file_board/eeprom_file_store.h"
#include "board/file_board/i2c_file_device.h"
#include "board/linux_i2c/eeprom_bus_store.h"
#include "board/linux_i2c/i2c_bus_device.h"
#include "board/settings/board_directory.h"
#include "board/settings/board_trust.h"
#include "board/settings/operation.h"
#include "files/files.h"

namespace {

// What KxBoardEnum reports: one board, number 0, and its name.
constexpr int32_t board_count = 1;
constexpr int32_t board_number = 0;
constexpr char board_name[16] = "simulated board";

// Where this board keeps an EEPROM and reaches its I2C devices: files, or
// parts on the I2C bus.
const eeprom_store& eeprom_storage(const eeprom_settings& eeprom) {
  return eeprom.on_bus ? eeprom_bus_store : eeprom_file_store;
}

const i2c_device_access& i2c_devices(const board_settings& settings) {
  return settings.i2c_bus.empty() ? i2c_file_devices : i2c_bus_devices;
}

void write_error_line(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

bool on_board(int32_t board, int32_t slot) { return board == board_number && slot == 0; }

// The frame of every operation: the log line, then a forced result or the
// operation itself, whose success becomes 1 and failure 0. Without usable
// settings the call does nothing and returns unusable.
template <class Operation>
int32_t run(board_session& session, kx_operation operation,
            std::initializer_list<int32_t> arguments, Operation perform, int32_t unusable = 0) {
  if (!session.settings.settings) {
    return unusable;
  }
  const board_settings& settings = *session.settings.settings;
  if (!settings.log.empty()) {
    const std::optional<std::string> log_problem = append_call_log(
        join_path(session.directory, settings.log), call_log_line(operation, arguments));
    if (log_problem && !session.log_problem_told) {
      write_error_line(*log_problem);
      session.log_problem_told = true;
    }
  }
  if (const std::optional<int32_t> forced = settings.results.forced(operation)) {
    return *forced;
  }
  take_problem();  // what an earlier operation left unsaid is not this one's
  const bool done = perform(settings);
  const std::optional<std::string> problem = take_problem();
  if (!done && problem) {
    write_error_line(*problem);
  }
  return done ? 1 : 0;
}

bool eeprom_length_fits(const void* buffer, int32_t length) {
  return buffer != nullptr && length >= 1 && length <= KX_EEPROM_SIZE;
}

eeprom_target target_of(const board_session& session, const eeprom_settings& eeprom) {
  const board_settings& settings = *session.settings.settings;
  return {.board_directory = session.directory,
          .make_board_parents = session.make_directory_parents,
          .location = eeprom.file,
          .bus = settings.i2c_bus,
          .part = eeprom.part,
          .transfers = settings.i2c_transfers};
}

bool read_eeprom(const board_session& session, const eeprom_settings& eeprom, uint8_t* buffer,
                 int32_t length) {
  if (!eeprom_length_fits(buffer, length)) {
    return false;
  }
  return eeprom_storage(eeprom).read(target_of(session, eeprom),
                                     std::span(buffer, static_cast<size_t>(length)));
}

bool write_eeprom(const board_session& session, const eeprom_settings& eeprom,
                  const uint8_t* buffer, int32_t length) {
  if (!eeprom_length_fits(buffer, length)) {
    return false;
  }
  return eeprom_storage(eeprom).write(target_of(session, eeprom),
                                      std::span(buffer, static_cast<size_t>(length)));
}

// What the DUT slot gives a DUT EEPROM read: its EEPROM, nothing, or on an
// all-in-one board the image file that the Cypress EEPROM names.
bool read_dut(const board_session& session, const board_settings& settings, uint8_t* buffer,
              int32_t length) {
  switch (settings.dut_board) {
    case dut_board_kind::present:
      return read_eeprom(session, settings.dut_eeprom, buffer, length);
    case dut_board_kind::absent:
      return false;
    case dut_board_kind::all_in_one: {
      std::array<uint8_t, KX_EEPROM_SIZE> cypress{};
      return eeprom_length_fits(buffer, length) &&
             read_eeprom(session, settings.cypress_eeprom, cypress.data(), KX_EEPROM_SIZE) &&
             read_all_in_one_image(session.directory, cypress,
                                   std::span(buffer, static_cast<size_t>(length)));
    }
  }
  return false;
}

bool write_dut(const board_session& session, const board_settings& settings, const uint8_t* buffer,
               int32_t length) {
  switch (settings.dut_board) {
    case dut_board_kind::present:
      return write_eeprom(session, settings.dut_eeprom, buffer, length);
    case dut_board_kind::absent:
      return false;
    case dut_board_kind::all_in_one:
      return refuse_all_in_one_write(session.directory);
  }
  return false;
}

// A width that no transfer has is the caller's mistake, not a missing
// device: both backends say so before the operation fails.
bool i2c_width_supported(kx_operation operation, std::string_view width_name, int32_t width) {
  if (width == 8 || width == 16) {
    return true;
  }
  note_problem("libkxdll: " + std::string(kx_operation_name(operation)) + ": " +
               std::string(width_name) + " of " + std::to_string(width) +
               " bits; 8 and 16 are supported");
  return false;
}

bool i2c_address_exists(int32_t board, int32_t address) {
  return board == board_number && address >= 0 && address <= i2c_max_address;
}

}  // namespace

board_session& simulated_board::session() {
  if (!session_) {
    board_session fresh;
    const board_location location = board_directory(current_board_environment());
    fresh.directory = location.directory;
    fresh.make_directory_parents = location.make_parents;
    // Without a board directory there is no board: no settings, no problem line.
    if (!fresh.directory.empty()) {
      if (std::optional<std::string> refusal = board_refusal(fresh.directory, geteuid())) {
        fresh.settings.problem = std::move(*refusal);
      } else {
        fresh.settings = load_board_settings(fresh.directory);
      }
    }
    session_ = std::move(fresh);
  }
  return *session_;
}

int32_t simulated_board::debug_module_modify_all(int32_t debug_setting) {
  return run(
      session(), kx_operation::debug_module_modify_all, {debug_setting},
      [](const board_settings&) { return true; }, 1);
}

int32_t simulated_board::configure_gui_change_callback(KxBoardCallback callback) {
  board_session& current = session();
  return run(
      current, kx_operation::configure_gui_change_callback, {},
      [&](const board_settings&) {
        current.gui_change_callback = callback;
        return true;
      },
      1);
}

int32_t simulated_board::configure_dll_event_callback(KxBoardCallback callback) {
  board_session& current = session();
  return run(
      current, kx_operation::configure_dll_event_callback, {},
      [&](const board_settings&) {
        current.dll_event_callback = callback;
        return true;
      },
      1);
}

int32_t simulated_board::enumerate(int32_t* out1, int32_t* out2, uint8_t out3[16]) {
  board_session& current = session();
  if (!current.settings.settings && !current.settings.problem.empty()) {
    write_error_line(current.settings.problem);
  }
  return run(current, kx_operation::board_enum, {}, [&](const board_settings&) {
    if (out1 != nullptr) {
      *out1 = board_count;
    }
    if (out2 != nullptr) {
      *out2 = board_number;
    }
    if (out3 != nullptr) {
      std::copy(std::begin(board_name), std::end(board_name), out3);
    }
    return true;
  });
}

int32_t simulated_board::get_dut_eeprom_type(int32_t board, int32_t slot, int32_t* type) {
  return run(session(), kx_operation::get_dut_eeprom_type, {board, slot},
             [&](const board_settings& settings) {
               if (!on_board(board, slot) || type == nullptr) {
                 return false;
               }
               *type = settings.dut_eeprom_type;
               return true;
             });
}

int32_t simulated_board::read_cypress_eeprom(int32_t board, int32_t slot, uint8_t* buffer,
                                             int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::read_cypress_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               return on_board(board, slot) &&
                      read_eeprom(current, settings.cypress_eeprom, buffer, length);
             });
}

int32_t simulated_board::write_cypress_eeprom(int32_t board, int32_t slot, const uint8_t* buffer,
                                              int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::write_cypress_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               return on_board(board, slot) &&
                      write_eeprom(current, settings.cypress_eeprom, buffer, length);
             });
}

int32_t simulated_board::read_dut_eeprom(int32_t board, int32_t slot, uint8_t* buffer,
                                         int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::read_dut_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               return on_board(board, slot) && read_dut(current, settings, buffer, length);
             });
}

int32_t simulated_board::write_dut_eeprom(int32_t board, int32_t slot, const uint8_t* buffer,
                                          int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::write_dut_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               return on_board(board, slot) && write_dut(current, settings, buffer, length);
             });
}

int32_t simulated_board::read_i2c_device(int32_t board, int32_t address, int32_t index,
                                         uint8_t* buffer, int32_t count, int32_t data_width) {
  board_session& current = session();
  return run(
      current, kx_operation::read_i2c_device, {board, address, index, count, data_width},
      [&](const board_settings& settings) {
        if (!i2c_width_supported(kx_operation::read_i2c_device, "a data width", data_width)) {
          return false;
        }
        const std::optional<i2c_byte_range> bytes = i2c_transfer_bytes(index, count, data_width);
        if (!i2c_address_exists(board, address) || buffer == nullptr || !bytes) {
          return false;
        }
        // A read has no index width of its own: the board says it.
        return i2c_devices(settings).read(
            {current.directory, static_cast<uint8_t>(address), settings.i2c_bus,
             settings.i2c_index_width, settings.i2c_transfers, static_cast<unsigned>(data_width)},
            *bytes, std::span(buffer, bytes->length));
      });
}

int32_t simulated_board::write_i2c_device(int32_t board, int32_t address, int32_t index,
                                          const uint8_t* buffer, int32_t count, int32_t addr_width,
                                          int32_t data_width) {
  board_session& current = session();
  return run(
      current, kx_operation::write_i2c_device,
      {board, address, index, count, addr_width, data_width}, [&](const board_settings& settings) {
        if (!i2c_width_supported(kx_operation::write_i2c_device, "a data width", data_width) ||
            !i2c_width_supported(kx_operation::write_i2c_device, "an index width", addr_width)) {
          return false;
        }
        const std::optional<i2c_byte_range> bytes = i2c_transfer_bytes(index, count, data_width);
        if (!i2c_address_exists(board, address) || buffer == nullptr || !bytes) {
          return false;
        }
        return i2c_devices(settings).write(
            {current.directory, static_cast<uint8_t>(address), settings.i2c_bus,
             static_cast<unsigned>(addr_width), settings.i2c_transfers,
             static_cast<unsigned>(data_width)},
            *bytes, std::span(buffer, bytes->length));
      });
}

int32_t simulated_board::shutdown() {
  const int32_t result = run(
      session(), kx_operation::shutdown, {}, [](const board_settings&) { return true; }, 1);
  // Even a forced shutdown ends the run: the next call starts afresh.
  session_.reset();
  return result;
}
