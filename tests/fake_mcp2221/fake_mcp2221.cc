/*
 * Turns command reports into replies and leaves the bus work to engine_. exchange() pads the
 * report, answer() picks the handler by byte 0, and only then does the engine's clock move on, so
 * a reply shows the bus before this exchange's own time has passed. An I2C command just starts or
 * feeds a transfer; the transfer advances with the time that later exchanges or elapse() add, and
 * the caller learns its outcome from the status and get-data replies. The pins live in gpio_,
 * apart from the engine.
 */
#include "tests/fake_mcp2221/fake_mcp2221.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Unscoped, so that the codes can be switched on against a report's raw bytes and stored in a
// reply without a cast.
enum command_code : uint8_t {
  status_or_set = 0x10,
  get_i2c_data = 0x40,
  set_gpio = 0x50,
  get_gpio = 0x51,
  get_sram = 0x61,
  write_with_stop = 0x90,
  read_with_stop = 0x91,
  write_after_repeated_start = 0x92,
  read_after_repeated_start = 0x93,
  write_without_stop = 0x94,
};

// Status / set parameters: the sub-commands and what they answer.
constexpr uint8_t cancel_transfer = 0x10;
constexpr uint8_t cancelled = 0x10;
constexpr uint8_t nothing_to_cancel = 0x11;
constexpr uint8_t set_speed = 0x20;
constexpr uint8_t speed_set = 0x20;
constexpr uint8_t speed_not_set = 0x21;

// Says only that the engine took the command: a transfer whose address nobody acknowledges gets
// this answer too.
constexpr uint8_t done = 0x00;
constexpr uint8_t engine_busy = 0x01;
constexpr uint8_t read_error = 0x41;
constexpr uint8_t not_data = 127;  // a get-data count: what follows is not data
constexpr uint8_t address_refused_bit = 0x40;

constexpr uint16_t vendor_id = 0x04D8;
constexpr uint16_t product_id = 0x00DD;
// A pin's SRAM setting: its designation (0, GPIO), an input in bit 3, its
// value in bit 4.
constexpr uint8_t gpio_input_bit = 0x08;
constexpr uint8_t gpio_value_bit = 0x10;

// Low byte first: 300 (0x012C) is stored as 0x2C, 0x01. Bits above the sixteenth are dropped.
void put_16(fake_mcp2221::report& reply, size_t at, size_t value) {
  reply[at] = static_cast<uint8_t>(value & 0xFF);
  reply[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

uint8_t code(mcp2221_engine_state state) { return static_cast<uint8_t>(state); }

}  // namespace

fake_mcp2221::fake_mcp2221(std::string serial_number, std::chrono::microseconds exchange_time)
    : serial_number_(std::move(serial_number)), exchange_time_(exchange_time) {
  // gpio_ holds a pair for each pin: pin 2 has its value at index 4 and its direction at 5. The
  // values start at 0.
  for (size_t pin = 0; pin < 4; ++pin) {
    gpio_[2 * pin + 1] = 1;  // an input
  }
}

void fake_mcp2221::add_eeprom(uint8_t first_address, const fake_eeprom_model& model,
                              std::chrono::microseconds write_cycle, std::vector<uint8_t> memory) {
  fake_eeprom_busy busy;
  // The default of three refused polls would make the part busy for a number of attempts, whatever
  // the bridge's clock says; with 0 the write cycle alone decides.
  busy.polls = 0;
  busy.time = write_cycle;
  // The part keeps a pointer to this bridge, so the bridge must stay where it is while its parts
  // live; the deleted copy operations help to keep that so.
  busy.clock = [this] { return engine_.now(); };
  engine_.add_part(
      std::make_unique<fake_eeprom>(first_address, model, std::move(memory), "", busy));
}

// Such a part acknowledges at any time. With empty memory it ignores writes and reads as 0xFF.
void fake_mcp2221::add_register_device(uint8_t address, unsigned index_width,
                                       std::vector<uint8_t> memory) {
  engine_.add_part(
      std::make_unique<fake_register_device>(address, index_width, std::move(memory), ""));
}

std::optional<fake_mcp2221::report> fake_mcp2221::exchange(std::span<const uint8_t> command) {
  if (!plugged_ || command.empty()) {
    return std::nullopt;
  }
  report padded{};
  std::copy_n(command.begin(), std::min(command.size(), report_size), padded.begin());
  std::optional<report> reply = answer(padded);
  // An unknown command is left out of the count but still takes its exchange time below.
  if (reply) {
    commands_.push_back(padded[0]);
  }
  engine_.advance_to(engine_.now() + exchange_time_);
  return reply;
}

void fake_mcp2221::elapse(std::chrono::microseconds idle) {
  engine_.advance_to(engine_.now() + idle);
}

// Nothing sets plugged_ again, so the bridge stays silent for good; further calls to exchange()
// return before they touch the clock or the command list.
void fake_mcp2221::unplug() {
  plugged_ = false;
  engine_.drop();
}

std::optional<fake_mcp2221::report> fake_mcp2221::answer(const report& command) {
  switch (command[0]) {
    case status_or_set:
      return status(command);
    case get_i2c_data:
      return get_data();
    case set_gpio:
    case get_gpio:
      return gpio(command);
    case get_sram:
      return sram_settings();
    case write_with_stop:
    case read_with_stop:
    case write_after_repeated_start:
    case read_after_repeated_start:
    case write_without_stop:
      return i2c_command(command);
    default:
      return std::nullopt;
  }
}

// The cancel comes first, so that the same report may then set the clock.
fake_mcp2221::report fake_mcp2221::status(const report& command) {
  report reply{};
  reply[0] = status_or_set;
  if (command[2] == cancel_transfer) {
    // Even with nothing to cancel, the engine goes back to idle, which clears a leftover "address
    // not acknowledged" before the state is reported below.
    reply[2] = engine_.cancel() ? cancelled : nothing_to_cancel;
  }
  if (command[3] == set_speed) {
    if (engine_.set_divider(command[4])) {
      reply[3] = speed_set;
      reply[4] = command[4];
    } else {
      reply[3] = speed_not_set;
    }
  }
  reply[8] = code(engine_.state());
  put_16(reply, 9, engine_.requested_length());
  put_16(reply, 11, engine_.transferred());
  reply[13] = static_cast<uint8_t>(engine_.buffered());
  reply[14] = engine_.divider();
  // The 7-bit address 0x50 is reported as 0xA0.
  reply[16] = static_cast<uint8_t>(engine_.address() << 1);
  reply[20] = engine_.address_refused() ? address_refused_bit : 0;
  reply[22] = 1;  // SCL and SDA idle high
  reply[23] = 1;
  reply[46] = 'A';
  reply[47] = '6';
  reply[48] = '1';
  reply[49] = '2';
  return reply;
}

fake_mcp2221::report fake_mcp2221::i2c_command(const report& command) {
  report reply{};
  reply[0] = command[0];
  // Has to be read before the command runs, since starting a transfer changes the state.
  reply[2] = code(engine_.state());
  // The length is that of the whole transfer, not of this report: bytes 0x2C, 0x01 ask for 300,
  // while one report carries at most 60 data bytes.
  const size_t length = size_t{command[1]} | size_t{command[2]} << 8;
  const auto address = static_cast<uint8_t>(command[3] >> 1);
  const std::span<const uint8_t> data = std::span(command).subspan(4);
  bool taken = false;
  switch (command[0]) {
    case write_with_stop:
      taken = engine_.write(address, length, true, false, data);
      break;
    case write_after_repeated_start:
      taken = engine_.write(address, length, true, true, data);
      break;
    case write_without_stop:
      taken = engine_.write(address, length, false, false, data);
      break;
    case read_with_stop:
      taken = engine_.read(address, length, false);
      break;
    // answer() passes on just the five I2C codes, so what is left here is the read after a
    // repeated start.
    default:
      taken = engine_.read(address, length, true);
      break;
  }
  reply[1] = taken ? done : engine_busy;
  return reply;
}

fake_mcp2221::report fake_mcp2221::get_data() {
  report reply{};
  reply[0] = get_i2c_data;
  const mcp2221_engine_state state = engine_.state();
  const std::optional<mcp2221_read_piece> piece = engine_.take_piece();
  // A piece that exists but is not ready falls through to the error branch below, where the host
  // is told to ask again later. A write under way gives no piece at all and ends up there too.
  if (piece && piece->ready) {
    reply[2] = code(piece->last ? mcp2221_engine_state::read_complete
                                : mcp2221_engine_state::read_partial);
    reply[3] = static_cast<uint8_t>(piece->bytes.size());
    std::copy(piece->bytes.begin(), piece->bytes.end(), reply.begin() + 4);
  } else if (state == mcp2221_engine_state::address_not_acknowledged) {
    reply[2] = code(state);
    reply[3] = not_data;
  } else if (state != mcp2221_engine_state::idle) {
    reply[1] = read_error;
    reply[2] = code(state);
    reply[3] = not_data;
  }
  return reply;
}

// Set: per pin, from byte 2 on, "alter the value", the value, "alter the
// direction", the direction (0 an output); the reply echoes them. Get: per
// pin the value and the direction (1 an input).
fake_mcp2221::report fake_mcp2221::gpio(const report& command) {
  report reply{};
  reply[0] = command[0];
  if (command[0] == set_gpio) {
    for (size_t pin = 0; pin < 4; ++pin) {
      // Each pin has four bytes: pin 0 starts at 2, pin 3 at 14. A value and a direction change
      // independently, each only when its own "alter" byte is nonzero.
      const size_t at = 2 + 4 * pin;
      if (command[at] != 0) {
        gpio_[2 * pin] = command[at + 1] != 0 ? 1 : 0;
      }
      if (command[at + 2] != 0) {
        gpio_[2 * pin + 1] = command[at + 3] != 0 ? 1 : 0;
      }
      // The echo repeats the raw bytes, while gpio_ keeps 0 or 1: a value byte of 5 comes back as
      // 5 here but as 1 from a later get.
      std::copy_n(command.begin() + static_cast<long>(at), 4,
                  reply.begin() + static_cast<long>(at));
    }
  } else {
    std::copy(gpio_.begin(), gpio_.end(), reply.begin() + 2);
  }
  return reply;
}

// Byte 2 the chip settings' length, 3 the pins'; the USB IDs at 8-11, bus
// power and 100 mA at 12-13; the pins' settings at 22-25, as they are now.
fake_mcp2221::report fake_mcp2221::sram_settings() const {
  report reply{};
  reply[0] = get_sram;
  reply[2] = 18;
  reply[3] = 4;
  put_16(reply, 8, vendor_id);
  put_16(reply, 10, product_id);
  reply[12] = 0x80;
  reply[13] = 50;
  for (size_t pin = 0; pin < 4; ++pin) {
    // An input that is low gives 0x08, an output set high 0x10.
    reply[22 + pin] = static_cast<uint8_t>((gpio_[2 * pin] != 0 ? gpio_value_bit : 0) |
                                           (gpio_[2 * pin + 1] != 0 ? gpio_input_bit : 0));
  }
  return reply;
}
