#include "board/i2c_core/i2c_adapter.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

struct function_name {
  uint32_t function;
  const char* name;
};

constexpr function_name function_names[] = {
    {i2c_func_plain, "plain I2C transfers"},
    {i2c_func_smbus_read_byte, "SMBus read byte"},
    {i2c_func_smbus_write_byte, "SMBus write byte"},
    {i2c_func_smbus_read_byte_data, "SMBus read byte data"},
    {i2c_func_smbus_write_byte_data, "SMBus write byte data"},
    {i2c_func_smbus_read_word_data, "SMBus read word data"},
    {i2c_func_smbus_write_word_data, "SMBus write word data"},
    {i2c_func_smbus_read_i2c_block, "SMBus I2C block read"},
    {i2c_func_smbus_write_i2c_block, "SMBus I2C block write"},
};

bool valid(uint8_t address) { return address <= 0x7F; }

bool fits_block(std::span<const uint8_t> bytes) {
  return !bytes.empty() && bytes.size() <= smbus_max_block_bytes;
}

}  // namespace

board_outcome i2c_adapter::require(uint32_t functions) const {
  const auto missing = std::find_if(
      std::begin(function_names), std::end(function_names),
      [&](const function_name& f) { return (functions & f.function) != 0 && !has(f.function); });
  if (missing == std::end(function_names)) {
    return std::nullopt;
  }
  return board_failure::told(name() + ": the adapter cannot do " + missing->name);
}

board_failure i2c_adapter::failed_transfer(uint8_t address, std::string_view reason) const {
  return board_failure::told(name(), "transfer with " + i2c_address_text(address) + " failed",
                             reason);
}

board_outcome i2c_adapter::smbus_transfer(const smbus_call& call) {
  // The command goes first; a write's data follows it in the same message.
  std::vector<uint8_t> sent{call.command};
  if (!call.read) {
    sent.insert(sent.end(), call.data.begin(), call.data.end());
    const i2c_message message = i2c_write_message(call.address, sent);
    return transfer({&message, 1});
  }
  // A "read byte" sends no command.
  if (call.protocol == smbus_protocol::byte) {
    const i2c_message message = i2c_read_message(call.address, call.data);
    return transfer({&message, 1});
  }
  const i2c_message messages[] = {i2c_write_message(call.address, sent),
                                  i2c_read_message(call.address, call.data)};
  return transfer(messages);
}

template <class Call>
board_outcome i2c_adapter::counted(Call call) {
  too_long_ = false;
  board_outcome outcome = call();
  if (!outcome) {
    ++calls_done_;
  }
  return outcome;
}

board_outcome i2c_adapter::unsendable(uint8_t address, std::span<const uint8_t> sent,
                                      std::span<const uint8_t> received) const {
  if (!valid(address)) {
    return failed_transfer(address, "Invalid argument");
  }
  if (sent.size() > max_message_bytes() || received.size() > max_message_bytes()) {
    return failed_transfer(address, "Message too long");
  }
  return std::nullopt;
}

board_outcome i2c_adapter::write(uint8_t address, std::span<const uint8_t> bytes) {
  return counted([&]() -> board_outcome {
    if (board_outcome refusal = unsendable(address, bytes, {})) {
      return refusal;
    }
    const i2c_message message = i2c_write_message(address, bytes);
    return transfer({&message, 1});
  });
}

board_outcome i2c_adapter::write_then_read(uint8_t address, std::span<const uint8_t> sent,
                                           std::span<uint8_t> received) {
  return counted([&]() -> board_outcome {
    if (board_outcome refusal = unsendable(address, sent, received)) {
      return refusal;
    }
    const i2c_message messages[] = {i2c_write_message(address, sent),
                                    i2c_read_message(address, received)};
    return transfer(messages);
  });
}

board_outcome i2c_adapter::read(uint8_t address, std::span<uint8_t> received) {
  return counted([&]() -> board_outcome {
    if (board_outcome refusal = unsendable(address, {}, received)) {
      return refusal;
    }
    const i2c_message message = i2c_read_message(address, received);
    return transfer({&message, 1});
  });
}

board_outcome i2c_adapter::smbus(uint8_t address, bool read, uint8_t command,
                                 smbus_protocol protocol, std::span<uint8_t> data) {
  return counted([&]() -> board_outcome {
    if (board_outcome refusal = unsendable(address, {}, {})) {
      return refusal;
    }
    if (protocol == smbus_protocol::i2c_block && !fits_block(data)) {
      return failed_transfer(address, "Message too long");
    }
    return smbus_transfer({address, read, command, protocol, data});
  });
}

board_outcome i2c_adapter::smbus_read_byte(uint8_t address, uint8_t& value) {
  return smbus(address, true, 0, smbus_protocol::byte, {&value, 1});
}

board_outcome i2c_adapter::smbus_write_byte(uint8_t address, uint8_t value) {
  return smbus(address, false, value, smbus_protocol::byte, {});
}

board_outcome i2c_adapter::smbus_read_byte_data(uint8_t address, uint8_t command, uint8_t& value) {
  return smbus(address, true, command, smbus_protocol::byte_data, {&value, 1});
}

board_outcome i2c_adapter::smbus_write_byte_data(uint8_t address, uint8_t command, uint8_t value) {
  return smbus(address, false, command, smbus_protocol::byte_data, {&value, 1});
}

board_outcome i2c_adapter::smbus_read_word_data(uint8_t address, uint8_t command, uint16_t& word) {
  uint8_t bytes[2] = {};
  board_outcome outcome = smbus(address, true, command, smbus_protocol::word_data, bytes);
  word = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return outcome;
}

board_outcome i2c_adapter::smbus_write_word_data(uint8_t address, uint8_t command, uint16_t word) {
  uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
  return smbus(address, false, command, smbus_protocol::word_data, bytes);
}

board_outcome i2c_adapter::smbus_read_i2c_block(uint8_t address, uint8_t command,
                                                std::span<uint8_t> received) {
  return smbus(address, true, command, smbus_protocol::i2c_block, received);
}

board_outcome i2c_adapter::smbus_write_i2c_block(uint8_t address, uint8_t command,
                                                 std::span<const uint8_t> bytes) {
  // Only read from: smbus_call's data serves both directions.
  return smbus(address, false, command, smbus_protocol::i2c_block,
               {const_cast<uint8_t*>(bytes.data()), bytes.size()});
}
