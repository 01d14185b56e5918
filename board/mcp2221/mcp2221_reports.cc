/*
 * Builds zero-filled command reports and turns reply bytes into optional structs. Each parser
 * first has answers() check that the reply is whole and echoes its command, which keeps the later
 * fixed indexes inside it, and then reads the engine byte through outcome_of. Nothing here keeps
 * state or talks to a device: the caller sends the reports and pairs each reply with its command.
 */
#include "board/mcp2221/mcp2221_reports.h"

#include <algorithm>

namespace {

constexpr uint8_t status_command = 0x10;
constexpr uint8_t get_data_command = 0x40;
constexpr uint8_t cancel_transfer = 0x10;
constexpr uint8_t set_speed = 0x20;
constexpr uint8_t completed = 0x00;
constexpr uint8_t engine_error = 0x41;  // a get-data answer without data
constexpr uint8_t no_data = 127;        // a get-data count: what follows is not data
constexpr uint8_t address_refused_bit = 0x40;

// The engine's states that the chip and the kernel's hid-mcp2221 driver
// name; every other is a transfer under way.
constexpr uint8_t engine_idle = 0x00;
constexpr uint8_t address_sent = 0x21;  // and never answered
constexpr uint8_t address_not_acknowledged = 0x25;
constexpr uint8_t read_partial = 0x54;
constexpr uint8_t read_complete = 0x55;
constexpr uint8_t timeouts[] = {0x12, 0x23, 0x44, 0x62};  // start, address, data, stop

// read_partial and read_complete count as under way here too; only mcp2221_parse_data tells them
// apart.
mcp2221_outcome outcome_of(uint8_t engine) {
  if (engine == engine_idle) {
    return mcp2221_outcome::done;
  }
  if (engine == address_not_acknowledged || engine == address_sent) {
    return mcp2221_outcome::no_answer;
  }
  if (std::find(std::begin(timeouts), std::end(timeouts), engine) != std::end(timeouts)) {
    return mcp2221_outcome::bus_timeout;
  }
  return mcp2221_outcome::under_way;
}

// The size is tested first, so that an empty span is refused before reply[0] is read.
bool answers(std::span<const uint8_t> reply, uint8_t command) {
  return reply.size() >= mcp2221_report_size && reply[0] == command;
}

}  // namespace

uint8_t mcp2221_divider(uint32_t speed_hz) {
  constexpr uint32_t base_hz = 12000000;
  // The clamp rules out a division by zero and keeps the result in a byte: 50000 gives 240 - 3 =
  // 237, 400000 gives 30 - 3 = 27.
  const uint32_t speed = std::clamp<uint32_t>(speed_hz, 50000, 400000);
  // Adding half the speed before the division rounds to the nearest divider instead of down.
  return static_cast<uint8_t>((base_hz + speed / 2) / speed - 3);
}

mcp2221_report mcp2221_status_command(bool cancel, std::optional<uint8_t> divider) {
  mcp2221_report report{};
  report[0] = status_command;
  if (cancel) {
    report[2] = cancel_transfer;
  }
  // Without a divider bytes 3 and 4 stay zero, which asks for no change of clock.
  if (divider) {
    report[3] = set_speed;
    report[4] = *divider;
  }
  return report;
}

mcp2221_report mcp2221_transfer_command(mcp2221_i2c_command command, uint8_t address, size_t length,
                                        std::span<const uint8_t> data) {
  mcp2221_report report{};
  report[0] = static_cast<uint8_t>(command);
  // length is that of the whole transfer, not of this report's data, and must fit 16 bits: 0x0123
  // goes out as 0x23, 0x01.
  report[1] = static_cast<uint8_t>(length & 0xFF);
  report[2] = static_cast<uint8_t>((length >> 8) & 0xFF);
  // Bit 0 stays clear even for a read, since the command byte gives the direction: 0x50 becomes
  // 0xA0.
  report[3] = static_cast<uint8_t>(address << 1);
  // The cap of 60 ends the copy at byte 63, the report's last; longer data is cut, and the caller
  // sends the rest in further reports.
  std::copy_n(data.begin(), std::min(data.size(), mcp2221_report_data), report.begin() + 4);
  return report;
}

mcp2221_report mcp2221_get_data_command() {
  mcp2221_report report{};
  report[0] = get_data_command;
  return report;
}

std::optional<mcp2221_status> mcp2221_parse_status(std::span<const uint8_t> reply) {
  if (!answers(reply, status_command) || reply[1] != completed) {
    return std::nullopt;
  }
  mcp2221_status status;
  status.engine = reply[8];
  status.outcome = outcome_of(status.engine);
  // The flag tells of the last address once its transfer is over; while one
  // is under way it may still be the one before's.
  if (status.outcome == mcp2221_outcome::done && (reply[20] & address_refused_bit) != 0) {
    status.outcome = mcp2221_outcome::no_answer;
  }
  status.cancelled = reply[2] == cancel_transfer;
  status.divider_set = reply[3] == set_speed;
  return status;
}

std::optional<mcp2221_command_reply> mcp2221_parse_command_reply(mcp2221_i2c_command command,
                                                                 std::span<const uint8_t> reply) {
  if (!answers(reply, static_cast<uint8_t>(command))) {
    return std::nullopt;
  }
  // A busy engine is still a valid answer: it comes back with taken false, not as nullopt.
  return mcp2221_command_reply{reply[1] == completed, reply[2], outcome_of(reply[2])};
}

std::optional<mcp2221_data_reply> mcp2221_parse_data(std::span<const uint8_t> reply) {
  if (!answers(reply, get_data_command)) {
    return std::nullopt;
  }
  mcp2221_data_reply data;
  data.engine = reply[2];
  const uint8_t count = reply[3];
  // Both signs are needed: an engine error with any other count fails the next test and is no
  // reply at all.
  if (reply[1] == engine_error && count == no_data) {
    data.what = mcp2221_data_reply::kind::not_ready;
    return data;
  }
  if (reply[1] != completed) {
    return std::nullopt;
  }
  // Decided before count is looked at, because such a reply may carry 127, which the piece test
  // would refuse.
  if (outcome_of(data.engine) == mcp2221_outcome::no_answer) {
    data.what = mcp2221_data_reply::kind::no_answer;
    return data;
  }
  if ((data.engine == read_partial || data.engine == read_complete) &&
      count <= mcp2221_report_data) {
    data.what = mcp2221_data_reply::kind::piece;
    data.last = data.engine == read_complete;
    // A view, not a copy, so the reply's buffer must outlive it. With count at most 60 it ends by
    // byte 64.
    data.bytes = reply.subspan(4, count);
    return data;
  }
  if (data.engine == engine_idle && count == 0) {
    data.what = mcp2221_data_reply::kind::no_read;
    return data;
  }
  return std::nullopt;
}
