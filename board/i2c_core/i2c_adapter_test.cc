/*
 * Checks how the base class emulates SMBus calls. A fake adapter overrides the pure virtual
 * methods and inherits the default smbus_transfer, so an SMBus call on it ends in its own
 * transfer, which records the messages as text and fills reads with a fixed byte. The test runs
 * each call on a fresh adapter, compares the text with the expected messages, and last checks what
 * the reads delivered.
 */
#include "board/i2c_core/i2c_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A plain adapter that answers every read with 0xA5s and writes down each
// transfer's messages: "W50:0x10 0x22 | R50:2".
class recording_adapter final : public i2c_adapter {
 public:
  const std::string& name() const override { return name_; }
  uint32_t functionality() const override { return i2c_func_plain | i2c_func_smbus_emulated; }
  size_t max_message_bytes() const override { return i2c_max_message_bytes; }
  board_outcome transfer(std::span<const i2c_message> messages) override {
    std::string line;
    for (const i2c_message& message : messages) {
      // A 7-bit address makes a head of four characters, such as "W50:", so it fits with its
      // terminator.
      char head[16];
      std::snprintf(head, sizeof head, "%s%02x:", message.read ? "R" : "W", message.address);
      line += (line.empty() ? "" : " | ") + std::string(head);
      if (message.read) {
        line += std::to_string(message.bytes.size());
        std::fill(message.bytes.begin(), message.bytes.end(), uint8_t{0xA5});
        // A read is recorded by its length alone, since its bytes come from this adapter and not
        // from the caller.
        continue;
      }
      for (size_t i = 0; i < message.bytes.size(); ++i) {
        line += (i == 0 ? "" : " ") + i2c_address_text(message.bytes[i]);
      }
    }
    transfers.push_back(line);
    return std::nullopt;
  }

  std::vector<std::string> transfers;

 private:
  std::string name_ = "recorder";
};

// The SMBus calls as i2c-core builds them from plain messages: the command
// first, a write's data after it in the same message, a read's after a
// repeated start; a "read byte" sends no command.
TEST(I2cAdapter, EmulatesEachSmbusCallWithPlainMessages) {
  uint8_t byte = 0;
  uint16_t word = 0;
  // The size of the block is the length the read asks for, hence the 3 in "R50:3".
  std::vector<uint8_t> block(3);
  const std::vector<uint8_t> data = {0x01, 0x02, 0x03};
  const struct {
    const char* call;
    std::function<board_outcome(i2c_adapter&)> make;
    const char* messages;
  } cases[] = {
      {"read byte", [&](i2c_adapter& bus) { return bus.smbus_read_byte(0x50, byte); }, "R50:1"},
      {"write byte", [&](i2c_adapter& bus) { return bus.smbus_write_byte(0x50, 0x10); },
       "W50:0x10"},
      {"read byte data",
       [&](i2c_adapter& bus) { return bus.smbus_read_byte_data(0x50, 0x10, byte); },
       "W50:0x10 | R50:1"},
      {"write byte data",
       [&](i2c_adapter& bus) { return bus.smbus_write_byte_data(0x50, 0x10, 0x22); },
       "W50:0x10 0x22"},
      {"read word data",
       [&](i2c_adapter& bus) { return bus.smbus_read_word_data(0x50, 0x10, word); },
       "W50:0x10 | R50:2"},
      {"write word data",
       [&](i2c_adapter& bus) { return bus.smbus_write_word_data(0x50, 0x10, 0x3344); },
       "W50:0x10 0x44 0x33"},
      {"I2C block read",
       [&](i2c_adapter& bus) { return bus.smbus_read_i2c_block(0x50, 0x10, block); },
       "W50:0x10 | R50:3"},
      {"I2C block write",
       [&](i2c_adapter& bus) { return bus.smbus_write_i2c_block(0x50, 0x10, data); },
       "W50:0x10 0x01 0x02 0x03"},
  };
  // A new adapter per case keeps the record to one call, so a call split over two transfers would
  // fail the comparison too.
  for (const auto& c : cases) {
    recording_adapter bus;
    EXPECT_EQ(c.make(bus), std::nullopt) << c.call;
    EXPECT_EQ(bus.transfers, std::vector<std::string>{c.messages}) << c.call;
  }
  EXPECT_EQ(byte, 0xA5);
  // Two equal bytes cannot show the byte order; the word write does, with 0x3344 going out as 0x44
  // 0x33.
  EXPECT_EQ(word, 0xA5A5);
  EXPECT_EQ(block, std::vector<uint8_t>(3, 0xA5));
}

}  // namespace
