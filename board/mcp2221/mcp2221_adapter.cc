#include "board/mcp2221/mcp2221_adapter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/i2c_core/pause_until.h"
#include "board/mcp2221/mcp2221_reports.h"

namespace {

using clock = std::chrono::steady_clock;

constexpr std::string_view gone_reason = "the bridge does not answer (unplugged?)";
constexpr std::string_view busy_reason = "the bridge's I2C engine stays busy";
constexpr std::string_view timeout_reason =
    "the I2C bus timed out (SCL or SDA held low, or no pull-ups?)";
constexpr std::string_view answer_reason = "the bridge does not answer as an MCP2221A does";

class mcp2221_adapter final : public i2c_adapter {
 public:
  mcp2221_adapter(std::unique_ptr<hid_report_exchange> hid, std::string name, uint8_t divider)
      : hid_(std::move(hid)), name_(std::move(name)), divider_(divider) {}

  const std::string& name() const override { return name_; }
  uint32_t functionality() const override { return i2c_func_plain | i2c_func_smbus_emulated; }
  size_t max_message_bytes() const override { return mcp2221_max_transfer; }
  board_outcome transfer(std::span<const i2c_message> messages) override;

  // Sets the clock; the reason it cannot, or nothing.
  std::optional<std::string_view> set_clock();

 private:
  // One exchange; none when the bridge is gone.
  std::optional<mcp2221_report> exchange(const mcp2221_report& command);
  board_outcome write(uint8_t address, std::span<const uint8_t> bytes, mcp2221_i2c_command command);
  board_outcome read(uint8_t address, std::span<uint8_t> out, mcp2221_i2c_command command);
  // Sends one transfer command until the engine takes it; its reply.
  board_outcome send(uint8_t address, const mcp2221_report& command, mcp2221_command_reply& reply);
  // One status: its outcome, and the failure that an address without an
  // answer or a bus that timed out is.
  board_outcome status_outcome(uint8_t address, mcp2221_outcome& outcome);
  // The status once what was sent is off the wire, until it tells the end.
  board_outcome outcome_when_out(uint8_t address);
  // Once the first report of a longer write is off the wire: whether its
  // address answered.
  board_outcome address_answered(uint8_t address);
  // Ends what the engine holds; false when the bridge is gone.
  bool cancel();
  // Whether what was sent, expected to be done by then, may still keep the
  // engine busy.
  static bool may_still_take(clock::time_point expected);
  // What the engine holds cancelled, and the failure that says why.
  board_outcome given_up(uint8_t address);
  // What the engine holds cancelled after an address without an answer: the
  // silent no answer, or the line of a bridge gone.
  board_outcome unanswered(uint8_t address);
  clock::duration wire_time(size_t bytes) const;

  std::unique_ptr<hid_report_exchange> hid_;
  std::string name_;
  uint8_t divider_;
  // When what the adapter sent last should be off the wire.
  clock::time_point on_wire_until_{};
};

std::optional<mcp2221_report> mcp2221_adapter::exchange(const mcp2221_report& command) {
  mcp2221_report reply{};
  if (gone() || !hid_->exchange(command, reply)) {
    note_gone();
    return std::nullopt;
  }
  return reply;
}

// 9 bits a byte (8 and the acknowledge) at 12 MHz / (divider + 3).
clock::duration mcp2221_adapter::wire_time(size_t bytes) const {
  return std::chrono::nanoseconds(750) * (divider_ + 3) * static_cast<long>(bytes);
}

std::optional<std::string_view> mcp2221_adapter::set_clock() {
  for (const bool cancelling : {false, true}) {
    const std::optional<mcp2221_report> reply =
        exchange(mcp2221_status_command(cancelling, divider_));
    if (!reply) {
      return "the bridge does not answer";
    }
    const std::optional<mcp2221_status> status = mcp2221_parse_status(*reply);
    if (!status) {
      return answer_reason;
    }
    if (status->divider_set) {
      return std::nullopt;
    }
  }
  return "its I2C engine stays busy";
}

bool mcp2221_adapter::cancel() {
  on_wire_until_ = clock::now();
  return exchange(mcp2221_status_command(true, std::nullopt)).has_value();
}

bool mcp2221_adapter::may_still_take(clock::time_point expected) {
  return clock::now() < expected + mcp2221_engine_grace;
}

board_outcome mcp2221_adapter::given_up(uint8_t address) {
  return failed_transfer(address, cancel() ? busy_reason : gone_reason);
}

board_outcome mcp2221_adapter::unanswered(uint8_t address) {
  if (!cancel()) {
    return failed_transfer(address, gone_reason);
  }
  return board_failure::kept_silent(silence::no_answer);
}

board_outcome mcp2221_adapter::send(uint8_t address, const mcp2221_report& command,
                                    mcp2221_command_reply& reply) {
  const auto code = static_cast<mcp2221_i2c_command>(command[0]);
  for (bool cancelled = false;;) {
    const std::optional<mcp2221_report> answer = exchange(command);
    if (!answer) {
      return failed_transfer(address, gone_reason);
    }
    const std::optional<mcp2221_command_reply> parsed = mcp2221_parse_command_reply(code, *answer);
    if (!parsed) {
      return failed_transfer(address, answer_reason);
    }
    if (parsed->taken) {
      reply = *parsed;
      return std::nullopt;
    }
    // Busy with what this adapter did not send: cancelled, once.
    if (!may_still_take(on_wire_until_)) {
      if (cancelled) {
        return failed_transfer(address, busy_reason);
      }
      if (!cancel()) {
        return failed_transfer(address, gone_reason);
      }
      cancelled = true;
    }
  }
}

board_outcome mcp2221_adapter::status_outcome(uint8_t address, mcp2221_outcome& outcome) {
  const std::optional<mcp2221_report> reply = exchange(mcp2221_status_command(false, {}));
  if (!reply) {
    return failed_transfer(address, gone_reason);
  }
  const std::optional<mcp2221_status> status = mcp2221_parse_status(*reply);
  if (!status) {
    return failed_transfer(address, answer_reason);
  }
  outcome = status->outcome;
  if (outcome == mcp2221_outcome::under_way || outcome == mcp2221_outcome::done) {
    return std::nullopt;
  }
  // The chip may hold a failed transfer, and the bus with it, until it is
  // cancelled (as the kernel's driver does after each failure).
  if (outcome == mcp2221_outcome::no_answer) {
    return unanswered(address);
  }
  return failed_transfer(address, cancel() ? timeout_reason : gone_reason);
}

board_outcome mcp2221_adapter::outcome_when_out(uint8_t address) {
  pause_until(on_wire_until_);
  for (;;) {
    mcp2221_outcome outcome{};
    if (board_outcome failure = status_outcome(address, outcome)) {
      return failure;
    }
    if (outcome == mcp2221_outcome::done) {
      return std::nullopt;
    }
    if (!may_still_take(on_wire_until_)) {
      return given_up(address);
    }
  }
}

board_outcome mcp2221_adapter::address_answered(uint8_t address) {
  pause_until(on_wire_until_);
  mcp2221_outcome outcome{};
  return status_outcome(address, outcome);
}

board_outcome mcp2221_adapter::write(uint8_t address, std::span<const uint8_t> bytes,
                                     mcp2221_i2c_command command) {
  size_t sent = 0;
  do {  // an address-only write is one report too
    // A write whose address had no answer is over: the next report would
    // start another, with the wrong bytes.
    if (sent == mcp2221_report_data) {
      if (board_outcome failure = address_answered(address)) {
        return failure;
      }
    }
    const std::span<const uint8_t> chunk =
        bytes.subspan(sent, std::min(mcp2221_report_data, bytes.size() - sent));
    // The engine takes the next report once the one before is off the wire.
    pause_until(on_wire_until_);
    mcp2221_command_reply reply;
    if (board_outcome failure =
            send(address, mcp2221_transfer_command(command, address, bytes.size(), chunk), reply)) {
      return failure;
    }
    // The engine started before its answer came: counted from the answer, a
    // status is never asked for too early. The first report's bytes follow
    // the address byte.
    on_wire_until_ = clock::now() + wire_time((sent == 0 ? 1 : 0) + chunk.size());
    sent += chunk.size();
  } while (sent < bytes.size());
  if (command == mcp2221_i2c_command::write_without_stop) {
    return std::nullopt;
  }
  return outcome_when_out(address);
}

board_outcome mcp2221_adapter::read(uint8_t address, std::span<uint8_t> out,
                                    mcp2221_i2c_command command) {
  pause_until(on_wire_until_);
  mcp2221_command_reply reply;
  if (board_outcome failure =
          send(address, mcp2221_transfer_command(command, address, out.size()), reply)) {
    return failure;
  }
  // As for a write, from the answer on.
  const clock::time_point start = clock::now();
  if (command == mcp2221_i2c_command::read_after_repeated_start &&
      reply.before == mcp2221_outcome::no_answer) {
    // The write before it had no answer: what the engine reads now is not
    // from the index it sent.
    return unanswered(address);
  }
  size_t got = 0;
  do {
    const size_t piece = std::min(mcp2221_report_data, out.size() - got);
    // The address byte, then the bytes up to the end of the piece.
    const clock::time_point expected = start + wire_time(1 + got + piece);
    pause_until(expected);
    const std::optional<mcp2221_report> answer = exchange(mcp2221_get_data_command());
    if (!answer) {
      return failed_transfer(address, gone_reason);
    }
    const std::optional<mcp2221_data_reply> data = mcp2221_parse_data(*answer);
    const size_t count = data ? data->bytes.size() : 0;
    const bool fits = data && data->what == mcp2221_data_reply::kind::piece &&
                      count <= out.size() - got && data->last == (got + count == out.size()) &&
                      (count > 0 || data->last);
    if (fits) {
      std::copy(data->bytes.begin(), data->bytes.end(), out.begin() + static_cast<long>(got));
      got += count;
    } else if (data && data->what == mcp2221_data_reply::kind::not_ready) {
      if (!may_still_take(expected)) {
        return given_up(address);
      }
    } else if (data && data->what == mcp2221_data_reply::kind::no_answer) {
      return unanswered(address);
    } else if (data && data->what == mcp2221_data_reply::kind::no_read && out.empty()) {
      break;  // an address-only read the engine has ended
    } else {
      cancel();
      return failed_transfer(address, answer_reason);
    }
  } while (got < out.size());
  on_wire_until_ = clock::now();
  return std::nullopt;
}

board_outcome mcp2221_adapter::transfer(std::span<const i2c_message> messages) {
  if (messages.size() == 1) {
    const i2c_message& only = messages.front();
    return only.read ? read(only.address, only.bytes, mcp2221_i2c_command::read)
                     : write(only.address, only.bytes, mcp2221_i2c_command::write);
  }
  if (messages.size() == 2 && !messages[0].read && messages[1].read &&
      messages[0].address == messages[1].address) {
    const uint8_t address = messages[0].address;
    if (board_outcome failure =
            write(address, messages[0].bytes, mcp2221_i2c_command::write_without_stop)) {
      return failure;
    }
    return read(address, messages[1].bytes, mcp2221_i2c_command::read_after_repeated_start);
  }
  return failed_transfer(messages.empty() ? 0 : messages.front().address,
                         "the bridge takes one message, or a write then a read, to one address");
}

}  // namespace

board_outcome open_mcp2221_adapter(std::unique_ptr<hid_report_exchange> hid, std::string name,
                                   uint32_t speed_hz, std::unique_ptr<i2c_adapter>& adapter) {
  auto bridge =
      std::make_unique<mcp2221_adapter>(std::move(hid), std::move(name), mcp2221_divider(speed_hz));
  if (const std::optional<std::string_view> problem = bridge->set_clock()) {
    return board_failure::told(bridge->name(), "cannot open", *problem);
  }
  adapter = std::move(bridge);
  return std::nullopt;
}
