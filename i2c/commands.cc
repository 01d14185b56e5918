#include "i2c/commands.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "board/kxdll.h"
#include "i2c/hex_dump.h"
#include "i2c/save_file.h"
#include "i2c/transfer_fits.h"
#include "io/output_file.h"
#include "text/outside_text.h"

namespace {

// Counts items, not bytes: with the default width of 8 bits it is 256 bytes.
constexpr int32_t default_length = 256;
constexpr int32_t default_width = 8;
// The pattern loop indexes the buffer without a bounds check, so this must not exceed
// KX_EEPROM_SIZE.
constexpr std::size_t pattern_length = 256;

// Through std::cout, flushed at once, so that the text keeps its place among
// the iostream lines and standard error and reaches a console as they do.
[[gnu::format(printf, 1, 2)]] void print(const char* format, ...) {
  va_list values;
  va_start(values, format);
  va_list measure;
  va_copy(measure, values);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, values);
  va_end(values);
  text.pop_back();
  std::cout << text << std::flush;
}

// Numbers shown with %X print their 32-bit pattern, also when negative.
unsigned hex(int32_t value) { return static_cast<unsigned>(value); }

// Only an exact 0 is replaced; a negative value stays and is refused by the size check.
void default_when_zero(int32_t& field, int32_t value) {
  if (field == 0) field = value;
}

// Has to run after the defaults are filled in, as a length or width of 0 would be refused. With a
// 1024-byte buffer, 512 items of 16 bits fit and 513 need 1026 bytes.
bool fits_local_buffer(int32_t items, int32_t width_bits, i2c_buffer buffer) {
  if (transfer_fits(items, width_bits, buffer.size())) return true;
  print(" Refused: %d items of %d bits are not a transfer of 1 to %u bytes.\n", items, width_bits,
        static_cast<unsigned>(buffer.size()));
  return false;
}

// From here on the length counts the bytes shown, two for each 16-bit item.
void count_bytes_of_wide_items(i2c_command& command) {
  // Called after the board call, which takes the count in items: 4 items of 16 bits become 8 bytes
  // here. The earlier size check keeps the doubled value within the buffer.
  if (command.data_width != 16) return;
  command.data_length *= 2;
  print(" app.i2c_data_length 0x%X\n", hex(command.data_length));
}

// The first data_length bytes of the buffer.
std::string dump_of(i2c_buffer buffer, const i2c_command& command, hex_dump_form form) {
  // The cast relies on the size check, which has already refused lengths below 1.
  return hex_dump(buffer, static_cast<std::size_t>(command.data_length), form);
}

}  // namespace

bool read_i2c_device(i2c_command command, i2c_buffer buffer) {
  default_when_zero(command.data_length, default_length);
  default_when_zero(command.data_width, default_width);
  default_when_zero(command.addr_width, default_width);
  if (!fits_local_buffer(command.data_length, command.data_width, buffer)) return false;

  if (KxBoardReadI2CDEVICE(0, command.address, command.device_index, buffer.data(),
                           command.data_length, command.data_width) == 0) {
    print(" Could not read I2C DEVICE.  This usually means:\n");
    print("\tno device at that address.\n");
    return false;
  }
  print("i2c_address 0x%X data_width 0x%X length 0x%X index 0x%X\n", hex(command.address),
        hex(command.data_width), hex(command.data_length), hex(command.device_index));
  count_bytes_of_wide_items(command);
  print("\n Reading 0x%X bytes from address 0x%02X device index 0x%X %d bit data width:  \n",
        hex(command.data_length), hex(command.address), hex(command.device_index),
        command.data_width);
  print("%s", dump_of(buffer, command, hex_dump_form::screen).c_str());
  return true;
}

bool write_i2c_device(i2c_command command, i2c_buffer buffer) {
  default_when_zero(command.data_length, default_length);
  default_when_zero(command.addr_width, default_width);
  default_when_zero(command.data_width, default_width);
  if (!fits_local_buffer(command.data_length, command.data_width, buffer)) return false;

  // The test pattern: 0xFF down to 0x00. Bytes past it go out as the buffer
  // holds them, the Cypress image when -cy ran before.
  for (std::size_t i = 0; i < pattern_length; ++i) {
    buffer[i] = static_cast<uint8_t>(pattern_length - 1 - i);
  }
  if (KxBoardWriteI2CDEVICE(0, command.address, command.device_index, buffer.data(),
                            command.data_length, command.addr_width, command.data_width) == 0) {
    print(" Could not write I2C DEVICE.  This usually means:\n");
    print("\tno device at that address.\n");
    return false;
  }
  print(
      "KxBoardWriteI2CDEVICE: i2c_address 0x%X i2c_addr_width %d i2c_data_width %d "
      "i2c_data_length 0x%X i2c_device_index 0x%X\n",
      hex(command.address), command.addr_width, command.data_width, hex(command.data_length),
      hex(command.device_index));
  count_bytes_of_wide_items(command);
  print(
      "\n Reading 0x%X bytes from address 0x%02X device index 0x%X %d bit address width %d "
      "bit data width:  \n",
      hex(command.data_length), hex(command.address), hex(command.device_index), command.addr_width,
      command.data_width);
  // What was sent; the device is not read back.
  print("%s", dump_of(buffer, command, hex_dump_form::screen).c_str());
  return true;
}

bool save_i2c_device(i2c_command command, i2c_buffer buffer) {
  // The save always reads bytes from index 0; the index and data width of
  // the command line are not used.
  constexpr int32_t save_width = 8;
  default_when_zero(command.data_length, default_length);
  if (!fits_local_buffer(command.data_length, save_width, buffer)) return false;

  print("\nSaving I2C DEVICE 0x%X bytes from address %03X:  \n", hex(command.data_length),
        hex(command.address));
  if (KxBoardReadI2CDEVICE(0, command.address, 0, buffer.data(), command.data_length, save_width) ==
      0) {
    print(" Could not read I2C DEVICE.  This usually means:\n");
    print("\tno device at that address or\n");
    print("\tthis function is not yet implemented\n\n");
    return false;
  }
  print("%s", dump_of(buffer, command, hex_dump_form::screen).c_str());

  const std::string name = save_file_name(command.address_text);
  switch (write_output_text_file(name, dump_of(buffer, command, hex_dump_form::file)).status) {
    case output_status::written:
      return true;
    case output_status::cannot_open:
      print("\n Can't open %s\n", shown_on(std::cout, name).c_str());
      return false;
    case output_status::cannot_write:
      print("\n Can't write %s\n", shown_on(std::cout, name).c_str());
      return false;
  }
  return false;
}

bool run_i2c(const i2c_choice& choice, const i2c_command& command, i2c_buffer buffer) {
  if (choice.read) return read_i2c_device(command, buffer);
  if (choice.write) return write_i2c_device(command, buffer);
  if (choice.save) return save_i2c_device(command, buffer);
  return true;
}

std::optional<std::string> i2c_output_file(const i2c_choice& choice, const i2c_command& command) {
  // Mirrors the order of the branches in run_i2c: a read or write takes precedence over the save,
  // so no file is written. A change to that order must be made here too.
  if (!choice.save || choice.read || choice.write) return std::nullopt;
  return save_file_name(command.address_text);
}
