/*
 * Carries out the board operations on files in a board directory. Each public operation fetches
 * the session, which the first call builds, and hands run a lambda with its own work; run adds the
 * log line, the forced result and the translation of a board_outcome into 1 or 0. The lambdas
 * check the caller's numbers and pointers before they reach a backend. Settings, backends,
 * callbacks and the told-once flag live in the session until shutdown drops it. The backends exist
 * only beside usable settings, and run tests for those before any lambda can use a backend.
 */
#include "board/board.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "board/backend/i2c_transfer.h"
#include "board/call_log.h"
#include "board/error_line.h"
#include "board/file_board/all_in_one_image.h"
#include "board/file_board/device_folders.h"
#include "board/settings/board_directory.h"
#include "board/settings/operation.h"

namespace {

// What KxBoardEnum reports: one board, number 0, and its name.
constexpr int32_t board_count = 1;
constexpr int32_t board_number = 0;
// The 15 characters and their terminator fill the 16 bytes exactly, which is the size of the
// caller's name buffer; a longer name would not compile.
constexpr char board_name[16] = "simulated board";

bool on_board(int32_t board, int32_t slot) { return board == board_number && slot == 0; }

// The frame of every operation: the log line, then a forced result or the
// operation itself, whose success becomes 1 and failure 0; a failure that is
// told writes its one line. Without usable settings the call does nothing
// and returns unusable.
template <class Operation>
int32_t run(board_session& session, kx_operation operation,
            std::initializer_list<int32_t> arguments, Operation perform, int32_t unusable = 0) {
  // This test also guards the backends: session() builds them whenever settings remain, so an
  // operation that gets past here may dereference them.
  if (!session.settings.settings) {
    return unusable;
  }
  const board_settings& settings = *session.settings.settings;
  // The line is written before the operation is judged, so refused and forced calls are logged
  // too. An empty log setting means no log at all.
  if (!settings.log.empty()) {
    const std::optional<std::string> log_problem =
        append_call_log(session.folder.file(settings.log), session.folder.shown(settings.log),
                        call_log_line(operation, arguments));
    // A log failure never changes the call's result. The flag sits in the session, so it is
    // cleared when shutdown discards the session.
    if (log_problem && !session.log_problem_told) {
      write_error_line(*log_problem);
      session.log_problem_told = true;
    }
  }
  // The forced number goes back unchanged, not squeezed to 0 or 1, and the return comes before
  // perform, so no buffer, callback or EEPROM is touched.
  if (const std::optional<int32_t> forced = settings.results.forced(operation)) {
    return *forced;
  }
  // An empty outcome is success; a held one is a failure, which still returns 0 when it is silent.
  const board_outcome failure = perform(settings);
  if (failure && !failure->silent()) {
    write_error_line(failure->line());
  }
  return failure ? 0 : 1;
}

// What the caller asks of a board, a slot or a buffer that is not there:
// the tool's own message says it.
board_failure not_there() { return board_failure::kept_silent(silence::out_of_reach); }

// Both EEPROMs share this range: 1 to KX_EEPROM_SIZE bytes. It must be tested before length is
// cast to size_t, where -1 would become a huge span.
bool eeprom_length_fits(const void* buffer, int32_t length) {
  return buffer != nullptr && length >= 1 && length <= KX_EEPROM_SIZE;
}

// Expects backends that are already built, which holds inside a lambda given to run. A refused
// length leaves the buffer as it was.
board_outcome read_eeprom(eeprom_backend& eeprom, uint8_t* buffer, int32_t length) {
  if (!eeprom_length_fits(buffer, length)) {
    return not_there();
  }
  return eeprom.read(std::span(buffer, static_cast<size_t>(length)));
}

// Applies the same limits as read_eeprom, so a refused write never reaches the backend and changes
// no file.
board_outcome write_eeprom(eeprom_backend& eeprom, const uint8_t* buffer, int32_t length) {
  if (!eeprom_length_fits(buffer, length)) {
    return not_there();
  }
  return eeprom.write(std::span(buffer, static_cast<size_t>(length)));
}

// What the DUT slot gives a DUT EEPROM read: its EEPROM, nothing, or on an
// all-in-one board the image file that the Cypress EEPROM names.
board_outcome read_dut(board_session& session, const board_settings& settings, uint8_t* buffer,
                       int32_t length) {
  switch (settings.dut_board) {
    case dut_board_kind::present:
      return read_eeprom(*session.backends.dut_eeprom, buffer, length);
    case dut_board_kind::absent:
      return board_failure::kept_silent(silence::nothing_there);
    case dut_board_kind::all_in_one: {
      // The caller's buffer needs its own check here, because the read_eeprom call below tests the
      // local array instead. A length of 0 therefore fails before the Cypress EEPROM is read.
      if (!eeprom_length_fits(buffer, length)) {
        return not_there();
      }
      // The whole Cypress EEPROM is read however little the caller wants: a request for 8 DUT
      // bytes still needs the complete contents to find the image name.
      std::array<uint8_t, KX_EEPROM_SIZE> cypress{};
      // A failure of the Cypress read becomes the result of the DUT read, told or silent as it
      // came. An empty outcome is false here and lets the image be read.
      if (board_outcome failure =
              read_eeprom(*session.backends.cypress_eeprom, cypress.data(), KX_EEPROM_SIZE)) {
        return failure;
      }
      return read_all_in_one_image(session.folder, cypress,
                                   std::span(buffer, static_cast<size_t>(length)));
    }
  }
  // Every case above returns, so this is reached only by a value that matches none of them.
  return not_there();
}

// Buffer and length are examined only for a present DUT board. In the other two kinds the answer
// depends on the board alone, so even a null buffer gets the same refusal.
board_outcome write_dut(board_session& session, const board_settings& settings,
                        const uint8_t* buffer, int32_t length) {
  switch (settings.dut_board) {
    case dut_board_kind::present:
      return write_eeprom(*session.backends.dut_eeprom, buffer, length);
    case dut_board_kind::absent:
      return board_failure::kept_silent(silence::nothing_there);
    case dut_board_kind::all_in_one:
      return all_in_one_write_refusal(session.folder);
  }
  return not_there();
}

// A width that no transfer has is the caller's mistake, not a missing
// device: both backends say so before the operation fails.
board_outcome i2c_width_refusal(kx_operation operation, std::string_view width_name,
                                int32_t width) {
  if (width == 8 || width == 16) {
    return std::nullopt;
  }
  return board_failure::told("libkxdll: " + std::string(kx_operation_name(operation)) + ": " +
                             std::string(width_name) + " of " + std::to_string(width) +
                             " bits; 8 and 16 are supported");
}

// Compares the full 32-bit address, before the callers cast it to uint8_t. After that cast 0x150
// would be 0x50 and reach another device.
bool i2c_address_exists(int32_t board, int32_t address) {
  return board == board_number && address >= 0 && address <= i2c_max_address;
}

}  // namespace

// Builds the session at the first call and returns the same one afterwards. The steps depend on
// each other: open the folder, load the settings, check the device folders, build the backends.
// The first refusal leaves the settings empty and its text in problem. The reference is valid
// until shutdown resets session_.
board_session& simulated_board::session() {
  if (!session_) {
    const board_location location = board_directory(current_board_environment());
    board_session& fresh = session_.emplace(location.directory, location.make_parents);
    // Without a board directory there is no board: no settings, no problem line.
    if (!location.directory.empty()) {
      // A returned text means that the folder was refused. The settings then stay empty, which
      // makes run answer with its unusable value.
      if (std::optional<std::string> refusal = fresh.folder.open()) {
        fresh.settings.problem = std::move(*refusal);
      } else {
        fresh.settings = load_board_settings(fresh.folder);
      }
      if (fresh.settings.settings) {
        // The device folders are checked only once the settings have loaded, so an earlier problem
        // line is not overwritten by a later one.
        if (std::optional<std::string> refusal = device_folders_refusal(fresh.folder)) {
          // Replacing the whole result drops settings that were read successfully; keeping them
          // would let run go on without built backends.
          fresh.settings = {std::nullopt, std::move(*refusal)};
        }
      }
      if (fresh.settings.settings) {
        fresh.backends = build_board_backends(*fresh.settings.settings, fresh.folder);
      }
    }
  }
  return *session_;
}

// The setting is only logged. The final 1 is the result without usable settings, so a caller can
// go on to enumerate and get the problem line there.
int32_t simulated_board::debug_module_modify_all(int32_t debug_setting) {
  return run(
      session(), kx_operation::debug_module_modify_all, {debug_setting},
      [](const board_settings&) { return board_outcome(); }, 1);
}

// The callback is stored inside the lambda, so a forced result or unusable settings leave the
// earlier pointer in place, while the unusable case still returns 1.
int32_t simulated_board::configure_gui_change_callback(KxBoardCallback callback) {
  board_session& current = session();
  return run(
      current, kx_operation::configure_gui_change_callback, {},
      [&](const board_settings&) {
        current.gui_change_callback = callback;
        return board_outcome();
      },
      1);
}

// Stores its pointer apart from the GUI callback, under the same conditions: only when run gets as
// far as the lambda.
int32_t simulated_board::configure_dll_event_callback(KxBoardCallback callback) {
  board_session& current = session();
  return run(
      current, kx_operation::configure_dll_event_callback, {},
      [&](const board_settings&) {
        current.dll_event_callback = callback;
        return board_outcome();
      },
      1);
}

int32_t simulated_board::enumerate(int32_t* out1, int32_t* out2, uint8_t out3[16]) {
  board_session& current = session();
  // The problem must be written here, since run returns 0 without a word when there are no
  // settings. Every enumeration in such a run writes it again.
  if (!current.settings.settings && !current.settings.problem.empty()) {
    write_error_line(current.settings.problem);
  }
  return run(current, kx_operation::board_enum, {}, [&](const board_settings&) {
    // Each output is optional: a null pointer skips that value and the call still succeeds.
    if (out1 != nullptr) {
      *out1 = board_count;
    }
    if (out2 != nullptr) {
      *out2 = board_number;
    }
    if (out3 != nullptr) {
      // All 16 bytes are copied, terminator included, so the caller can read the buffer as a C
      // string.
      std::copy(std::begin(board_name), std::end(board_name), out3);
    }
    return board_outcome();
  });
}

int32_t simulated_board::get_dut_eeprom_type(int32_t board, int32_t slot, int32_t* type) {
  return run(session(), kx_operation::get_dut_eeprom_type, {board, slot},
             [&](const board_settings& settings) {
               if (!on_board(board, slot) || type == nullptr) {
                 // The explicit board_outcome gives both returns of the lambda one type, which its
                 // deduced return type requires. The caller's type is left unchanged on this path.
                 return board_outcome(not_there());
               }
               *type = settings.dut_eeprom_type;
               return board_outcome();
             });
}

int32_t simulated_board::read_cypress_eeprom(int32_t board, int32_t slot, uint8_t* buffer,
                                             int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::read_cypress_eeprom, {board, slot, length},
             [&](const board_settings&) {
               // Board and slot are tested before the buffer and length, and any of them out of
               // range ends in the same silent failure.
               return on_board(board, slot)
                          ? read_eeprom(*current.backends.cypress_eeprom, buffer, length)
                          : not_there();
             });
}

int32_t simulated_board::write_cypress_eeprom(int32_t board, int32_t slot, const uint8_t* buffer,
                                              int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::write_cypress_eeprom, {board, slot, length},
             [&](const board_settings&) {
               return on_board(board, slot)
                          ? write_eeprom(*current.backends.cypress_eeprom, buffer, length)
                          : not_there();
             });
}

int32_t simulated_board::read_dut_eeprom(int32_t board, int32_t slot, uint8_t* buffer,
                                         int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::read_dut_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               // The settings pass through to read_dut because the DUT board's kind, not just its
               // EEPROM backend, decides where the bytes come from.
               return on_board(board, slot) ? read_dut(current, settings, buffer, length)
                                            : not_there();
             });
}

int32_t simulated_board::write_dut_eeprom(int32_t board, int32_t slot, const uint8_t* buffer,
                                          int32_t length) {
  board_session& current = session();
  return run(current, kx_operation::write_dut_eeprom, {board, slot, length},
             [&](const board_settings& settings) {
               return on_board(board, slot) ? write_dut(current, settings, buffer, length)
                                            : not_there();
             });
}

int32_t simulated_board::read_i2c_device(int32_t board, int32_t address, int32_t index,
                                         uint8_t* buffer, int32_t count, int32_t data_width) {
  board_session& current = session();
  return run(current, kx_operation::read_i2c_device, {board, address, index, count, data_width},
             [&](const board_settings& settings) {
               // The width is judged first because its failure is told. A call with a bad width
               // and a bad address therefore writes the width line instead of failing silently.
               if (board_outcome refusal = i2c_width_refusal(kx_operation::read_i2c_device,
                                                             "a data width", data_width)) {
                 return refusal;
               }
               // Index and count are in items of data_width: index 0x10 with 2 items of 16 bits
               // covers 4 bytes from offset 0x20. An empty result fails below.
               const std::optional<i2c_byte_range> bytes =
                   i2c_transfer_bytes(index, count, data_width);
               // These tests must come before the address is cast to a byte and bytes is
               // dereferenced for the span's length.
               if (!i2c_address_exists(board, address) || buffer == nullptr || !bytes) {
                 return board_outcome(not_there());
               }
               // A read has no index width of its own: the board says it.
               return current.backends.i2c_devices->read(
                   {static_cast<uint8_t>(address), *bytes, settings.i2c_index_width,
                    static_cast<unsigned>(data_width)},
                   std::span(buffer, bytes->length));
             });
}

int32_t simulated_board::write_i2c_device(int32_t board, int32_t address, int32_t index,
                                          const uint8_t* buffer, int32_t count, int32_t addr_width,
                                          int32_t data_width) {
  board_session& current = session();
  return run(
      current, kx_operation::write_i2c_device,
      {board, address, index, count, addr_width, data_width}, [&](const board_settings&) {
        // With both widths wrong only the data width is told, since the first refusal returns.
        if (board_outcome refusal =
                i2c_width_refusal(kx_operation::write_i2c_device, "a data width", data_width)) {
          return refusal;
        }
        // Here the index width comes from the caller, so it needs a check of its own; the
        // settings' i2c_index_width plays no part in a write.
        if (board_outcome refusal =
                i2c_width_refusal(kx_operation::write_i2c_device, "an index width", addr_width)) {
          return refusal;
        }
        const std::optional<i2c_byte_range> bytes = i2c_transfer_bytes(index, count, data_width);
        if (!i2c_address_exists(board, address) || buffer == nullptr || !bytes) {
          return board_outcome(not_there());
        }
        return current.backends.i2c_devices->write(
            {static_cast<uint8_t>(address), *bytes, static_cast<unsigned>(addr_width),
             static_cast<unsigned>(data_width)},
            std::span(buffer, bytes->length));
      });
}

int32_t simulated_board::shutdown() {
  // The session has to outlive run, which uses its settings to log the shutdown and look up a
  // forced result. As a first call, shutdown builds a session just for this and then drops it.
  const int32_t result = run(
      session(), kx_operation::shutdown, {}, [](const board_settings&) { return board_outcome(); },
      1);
  // Even a forced shutdown ends the run: the next call starts afresh.
  session_.reset();
  return result;
}
