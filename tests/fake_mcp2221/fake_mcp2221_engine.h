// The I2C engine inside the fake MCP2221A (fake_mcp2221.h): one transfer at
// a time, its bytes on the wire at the clock's bit rate in the bridge's own
// time, and the parts behind it answering as the transfer reaches them. Test
// code only, portable C++ without I/O.
#ifndef CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_ENGINE_H
#define CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_ENGINE_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tests/fake_i2c_parts/fake_i2c_parts.h"

// The engine's states as the chip reports them: byte 8 of the status, byte 2
// of a command's answer. 0x25, 0x54 and 0x55 are the chip's own codes that
// the kernel's hid-mcp2221 driver knows; the datasheet names no others, so
// the rest are this model's (the high digit the transfer's phase).
enum class mcp2221_engine_state : uint8_t {
  idle = 0x00,
  address_not_acknowledged = 0x25,    // the last transfer's address had no answer; it ended
  sending = 0x41,                     // a write's bytes are going out
  waiting_for_data = 0x45,            // a write longer than one report waits for its next
  holding_for_repeated_start = 0x46,  // a write without stop is out; the bus is kept
  reading = 0x52,                     // the next piece of a read is not off the wire yet
  read_partial = 0x54,                // the next piece is off the wire, more follow it
  read_complete = 0x55,               // the last piece is off the wire
};

// One piece of read data for a get-data command.
struct mcp2221_read_piece {
  bool ready = false;  // off the wire; else not yet, and bytes is empty
  bool last = false;   // the read's last piece
  std::vector<uint8_t> bytes;
};

class fake_mcp2221_engine {
 public:
  using time_point = std::chrono::steady_clock::time_point;

  // The most data bytes one report carries, and so one piece of a read.
  static constexpr size_t report_data = 60;

  fake_mcp2221_engine();
  fake_mcp2221_engine(const fake_mcp2221_engine&) = delete;
  fake_mcp2221_engine& operator=(const fake_mcp2221_engine&) = delete;

  // The bridge's own time, which its parts' write cycles use too.
  time_point now() const { return now_; }
  // Lets time pass to later: what the wire finishes by then is done, each
  // part seeing it at its own moment.
  void advance_to(time_point later);

  void add_part(std::unique_ptr<fake_i2c_part> part);
  const fake_i2c_part* part_at(uint8_t address) const { return find(address); }

  mcp2221_engine_state state() const;
  // A transfer is under way or kept: a new one is refused as busy.
  bool holding() const { return transfer_.has_value(); }

  // A write command's report: the first of a transfer (its 7-bit address,
  // its whole length, whether a stop ends it, whether it starts with a
  // repeated start) or the next data of the one waiting for it. False when
  // the engine is busy and takes nothing.
  bool write(uint8_t address, size_t length, bool stop, bool repeated_start,
             std::span<const uint8_t> report_bytes);
  bool read(uint8_t address, size_t length, bool repeated_start);
  // The next piece of the read the engine holds, or nothing when it holds
  // none.
  std::optional<mcp2221_read_piece> take_piece();

  // Ends the transfer under way: the bytes already out stay out and a stop
  // frees the bus. False when there was none (the engine only forgets the
  // last transfer's outcome).
  bool cancel();
  // The transfer is lost with the bridge: no stop, so no part programs
  // what it latched.
  void drop() { transfer_.reset(); }
  // False while a transfer is under way.
  bool set_divider(uint8_t divider);
  uint8_t divider() const { return divider_; }

  // The status report's view of the last transfer.
  size_t requested_length() const { return requested_length_; }
  size_t transferred() const;
  size_t buffered() const;
  uint8_t address() const { return address_; }
  bool address_refused() const {
    return state_after_ == mcp2221_engine_state::address_not_acknowledged;
  }

  // Transactions that changed a part's memory.
  size_t memory_writes() const { return memory_writes_; }

 private:
  struct transfer {
    bool reading = false;
    fake_i2c_part* part = nullptr;
    size_t length = 0;
    bool stop = true;
    std::vector<uint8_t> bytes;  // a write's data so far; a read's whole data
    time_point segment_start;    // when the latest report's bytes start on the wire
    size_t segment_first = 0;    // the index of its first byte
    size_t fetched = 0;          // a read's bytes given to the host
    bool wire_done = false;      // the part has had the transfer (and its stop)
  };

  std::chrono::nanoseconds byte_time() const;
  size_t on_wire(const transfer& t, time_point at) const;
  time_point wire_end(const transfer& t) const;
  fake_i2c_part* find(uint8_t address) const;
  fake_i2c_part* answering(uint8_t address) const;
  void end(mcp2221_engine_state outcome, size_t transferred);
  void finish_wire(transfer& t);
  void stop(fake_i2c_part* part);
  void begin(uint8_t address, size_t length, bool reading);

  std::vector<std::unique_ptr<fake_i2c_part>> parts_;
  time_point now_{};
  uint8_t divider_ = 117;  // 100 kHz, the chip's own default
  std::optional<transfer> transfer_;
  mcp2221_engine_state state_after_ = mcp2221_engine_state::idle;  // with no transfer
  size_t requested_length_ = 0;
  size_t transferred_ = 0;  // by the last transfer, once it ended
  uint8_t address_ = 0;
  size_t memory_writes_ = 0;
};

#endif
