// The MCP2221A's HID command reports for its I2C engine, as its datasheet
// gives them: 64 bytes each way, byte 0 the command, which the reply echoes.
//
//   0x10 status / set parameters: byte 2 0x10 cancels the transfer the engine
//        holds; byte 3 0x20 sets the clock divider of byte 4. The reply says
//        whether each was done (bytes 2, 3), the engine's state (byte 8) and,
//        in bit 6 of byte 20, that the last address had no answer.
//   0x90 write, 0x94 write without stop, 0x91 read, 0x93 read after a
//        repeated start (0x92, a write after one, the library has no use
//        for): bytes 1-2 the length (low byte first), byte 3 the 7-bit
//        address shifted left, then up to 60 bytes of a write; a longer write
//        sends its next 60 in the next report. The reply only says whether
//        the engine took the command (byte 1; 0x01 busy) and its state before
//        it (byte 2).
//   0x40 get I2C data: the next piece of a read, up to 60 bytes from byte 4,
//        byte 3 their count (127: none, not off the wire yet or no answer),
//        byte 2 the engine's state.
//
// The replies come from a USB device: every parser checks each byte it
// reads, and a reply that is not one of the command's is none.
#ifndef CARDSTAMP_BOARD_MCP2221_MCP2221_REPORTS_H
#define CARDSTAMP_BOARD_MCP2221_MCP2221_REPORTS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr size_t mcp2221_report_size = 64;
// The most data bytes one report carries, and so one piece of a read.
inline constexpr size_t mcp2221_report_data = 60;
// The longest transfer the engine takes (its length has 16 bits).
inline constexpr size_t mcp2221_max_transfer = 65535;

using mcp2221_report = std::array<uint8_t, mcp2221_report_size>;

enum class mcp2221_i2c_command : uint8_t {
  write = 0x90,
  write_without_stop = 0x94,
  read = 0x91,
  read_after_repeated_start = 0x93,
};

// The I2C engine's states that say a transfer is over: it ended, or the
// address had no answer, or the bus held it up (SCL or SDA kept low). Any
// other state is a transfer under way.
enum class mcp2221_outcome { under_way, done, no_answer, bus_timeout };

// The clock divider for a clock of speed_hz (12 MHz / (divider + 3),
// nearest), speed_hz taken as 50 kHz at least and 400 kHz at most.
uint8_t mcp2221_divider(uint32_t speed_hz);

// The status report, which cancels the transfer the engine holds when
// cancel, and sets the clock divider when given one.
mcp2221_report mcp2221_status_command(bool cancel, std::optional<uint8_t> divider);
// The first report of a transfer of length bytes to the 7-bit address, or
// the next of a long write: its data (at most mcp2221_report_data bytes).
mcp2221_report mcp2221_transfer_command(mcp2221_i2c_command command, uint8_t address, size_t length,
                                        std::span<const uint8_t> data = {});
mcp2221_report mcp2221_get_data_command();

struct mcp2221_status {
  uint8_t engine = 0;         // its state now
  mcp2221_outcome outcome{};  // what that state says of the last transfer
  bool cancelled = false;     // a transfer was cancelled
  bool divider_set = false;   // the divider asked for was taken
};

struct mcp2221_command_reply {
  bool taken = false;         // false: the engine was busy and took nothing
  uint8_t engine_before = 0;  // its state when the command came
  mcp2221_outcome before{};   // what that state said of the transfer before
};

struct mcp2221_data_reply {
  enum class kind {
    piece,      // bytes of the read, the last piece when last
    not_ready,  // the next piece is not off the wire yet
    no_answer,  // the read's address had no answer
    no_read,    // the engine holds no read
  };
  kind what{};
  bool last = false;
  uint8_t engine = 0;
  std::span<const uint8_t> bytes;  // into the reply
};

// The replies: none when reply is not the answer to its command, or says
// what no answer may (more than 60 bytes in a piece, an engine error).
std::optional<mcp2221_status> mcp2221_parse_status(std::span<const uint8_t> reply);
std::optional<mcp2221_command_reply> mcp2221_parse_command_reply(mcp2221_i2c_command command,
                                                                 std::span<const uint8_t> reply);
std::optional<mcp2221_data_reply> mcp2221_parse_data(std::span<const uint8_t> reply);

#endif
