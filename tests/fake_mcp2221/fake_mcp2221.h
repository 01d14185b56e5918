// An in-memory MCP2221A USB-to-I2C bridge for the tests, written from the
// chip's datasheet: exchange() answers one 64-byte HID command report (no
// report-ID byte before it) with the chip's 64-byte reply, as one USB
// exchange does. 24-series EEPROMs and register devices (fake_i2c_parts.h)
// sit behind it on its I2C bus. Portable C++ without I/O: a front end
// carries the reports (tests/fake_mcp2221/uhid_mcp2221.cc over Linux's
// /dev/uhid, or a test's own fake HID device).
//
// Time is the bridge's own: each exchange takes exchange_time (a USB frame,
// 1 ms, by default), and elapse() adds idle time between exchanges. The I2C
// engine puts 9 bits a byte on the wire at 12 MHz / (divider + 3) (117,
// 100 kHz, at power-up; 27 is 400 kHz), and an EEPROM's write cycle runs on
// the same time, so a run is the same every time.
//
// The commands (byte 0) and their replies (byte 0 echoes the command):
//   0x10 status / set parameters: byte 2 = 0x10 cancels the transfer under
//        way (the bytes out stay out, a stop frees the bus; reply byte 2
//        0x10, or 0x11 when there was none); byte 3 = 0x20 sets the clock
//        divider from byte 4 (reply byte 3 0x20 and byte 4 the divider, or
//        0x21 while a transfer is under way). The reply: byte 8 the engine's
//        state (mcp2221_engine_state), 9-10 the last transfer's requested
//        length, 11-12 its bytes on the wire so far, 13 the read bytes the
//        engine holds, 14 the divider, 16-17 the 8-bit address, byte 20 bit 6
//        set when the last address had no answer, 22-23 SCL and SDA high,
//        46-49 "A612" (hardware A6, firmware 1.2), 50-55 the ADC readings.
//   0x90 I2C write, 0x92 the same after a repeated start, 0x94 without the
//        stop: bytes 1-2 the length (little-endian), byte 3 the 7-bit
//        address shifted left, then up to 60 data bytes; a longer write
//        sends its next 60 in the next report (the same header) once the
//        engine has put the previous out. Reply byte 1 0x00 when the engine
//        took the command, 0x01 when it was busy and took nothing; byte 2
//        the engine's state before it. The reply says nothing of the wire:
//        the status tells when the write is out and whether the address
//        answered.
//   0x91 I2C read, 0x93 the same after a repeated start: bytes 1-3 as for
//        a write; the same reply. After a write without stop the engine
//        keeps the bus and takes only 0x92 or 0x93; every command but
//        status waits for a transfer under way (busy), and a read is under
//        way until the host has all its data.
//   0x40 get I2C data: the next piece of the read, up to 60 bytes. Byte 1
//        0x00 and byte 2 0x54 (more follow) or 0x55 (the last), byte 3 the
//        count and the bytes from byte 4; byte 1 0x41 and byte 3 127 while
//        the piece is not off the wire yet (or a write is under way); byte
//        2 0x25 and byte 3 127 when the read's address had no answer; byte
//        3 0 when the engine holds no read.
//   0x50 set GPIO outputs, 0x51 get GPIO values, 0x61 get SRAM settings:
//        the four pins are GPIO inputs, low; hid-mcp2221 asks at probe.
//   Any other command gets no reply.
//
// Unplugged, the bridge answers nothing more, and the transfer under way is
// lost without its stop, so an EEPROM does not program the page it latched.
// Test code only.
#ifndef CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_H
#define CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_H

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/fake_i2c_parts/fake_i2c_parts.h"
#include "tests/fake_mcp2221/fake_mcp2221_engine.h"

class fake_mcp2221 {
 public:
  static constexpr size_t report_size = 64;
  using report = std::array<uint8_t, report_size>;

  explicit fake_mcp2221(std::string serial_number,
                        std::chrono::microseconds exchange_time = std::chrono::milliseconds(1));
  fake_mcp2221(const fake_mcp2221&) = delete;
  fake_mcp2221& operator=(const fake_mcp2221&) = delete;

  // A 24-series part at its first device address, erased (0xFF) where
  // memory does not reach; it does not acknowledge for write_cycle after
  // each page, in the bridge's time.
  void add_eeprom(uint8_t first_address, const fake_eeprom_model& model,
                  std::chrono::microseconds write_cycle = std::chrono::milliseconds(5),
                  std::vector<uint8_t> memory = {});
  // A register device whose registers are memory (see fake_register_device).
  void add_register_device(uint8_t address, unsigned index_width, std::vector<uint8_t> memory);
  // The part answering at address, for its memory; null when none does.
  const fake_i2c_part* part_at(uint8_t address) const { return engine_.part_at(address); }

  // The reply to one command report: a shorter report is read as if zeros
  // filled it (as a short HID output report is), a longer one's first 64
  // bytes count. Nothing once unplugged, nor for a command the chip does not
  // know.
  std::optional<report> exchange(std::span<const uint8_t> command);
  // Idle time before the next exchange.
  void elapse(std::chrono::microseconds idle);

  void unplug();
  bool plugged() const { return plugged_; }

  const std::string& serial_number() const { return serial_number_; }
  // Exchanges answered so far, and their command codes in order.
  size_t exchanges() const { return commands_.size(); }
  const std::vector<uint8_t>& commands() const { return commands_; }
  // Transactions that changed a part's memory (an EEPROM's pages programmed).
  size_t memory_writes() const { return engine_.memory_writes(); }
  uint8_t clock_divider() const { return engine_.divider(); }

 private:
  std::optional<report> answer(const report& command);
  report status(const report& command);
  report i2c_command(const report& command);
  report get_data();
  report gpio(const report& command);
  report sram_settings() const;

  std::string serial_number_;
  std::chrono::microseconds exchange_time_;
  fake_mcp2221_engine engine_;
  std::array<uint8_t, 8> gpio_{};  // each pin's value and direction, as 0x51 reports them
  bool plugged_ = true;
  std::vector<uint8_t> commands_;
};

#endif
