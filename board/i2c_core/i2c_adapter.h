// One I2C bus adapter, in the shape of the kernel's: what it can do (its
// functionality, in the kernel's I2C_FUNC_* bits), one transfer of messages
// (one start, the messages joined by repeated starts, one stop), the SMBus
// calls, its name and the longest message it takes. The kernel's i2c-dev bus
// and each USB-to-I2C bridge implement it; the EEPROMs and the I2C devices
// on a bus are written once, above it.
//
// A part that does not acknowledge fails silently as no answer, for the
// caller, who knows whether that needs saying; every other failure carries
// its line, which names the adapter. Nothing is retried here.
#ifndef CARDSTAMP_BOARD_I2C_CORE_I2C_ADAPTER_H
#define CARDSTAMP_BOARD_I2C_CORE_I2C_ADAPTER_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/backend/board_failure.h"
#include "board/i2c_core/i2c_functions.h"
#include "board/i2c_core/i2c_message.h"

// The most data bytes an SMBus I2C block call moves.
inline constexpr size_t smbus_max_block_bytes = 32;

// The shapes of the SMBus calls the library makes, as the SMBus
// specification names them.
enum class smbus_protocol {
  byte,       // a write sends the command alone; a read gets one byte
  byte_data,  // the command, then one byte
  word_data,  // the command, then two bytes, the low one first
  i2c_block,  // the command, then 1 to smbus_max_block_bytes bytes
};

// One SMBus call to the 7-bit address: the bytes of data are written, or
// filled by a read; a "write byte" has none.
struct smbus_call {
  uint8_t address = 0;
  bool read = false;
  uint8_t command = 0;
  smbus_protocol protocol = smbus_protocol::byte;
  std::span<uint8_t> data;
};

class i2c_adapter {
 public:
  i2c_adapter() = default;
  i2c_adapter(const i2c_adapter&) = delete;
  i2c_adapter& operator=(const i2c_adapter&) = delete;
  virtual ~i2c_adapter() = default;

  // How the library's lines name the adapter: the bus device file, or the
  // bridge.
  virtual const std::string& name() const = 0;
  // The i2c_func_* bits of what it can do.
  virtual uint32_t functionality() const = 0;
  // The most bytes one message may carry.
  virtual size_t max_message_bytes() const = 0;
  // One transaction of the messages.
  virtual board_outcome transfer(std::span<const i2c_message> messages) = 0;
  // One SMBus call. By default its messages go through transfer, as
  // i2c-core emulates the calls on a plain adapter.
  virtual board_outcome smbus_transfer(const smbus_call& call);
  // Whether a write then a read fails as a whole when the address refuses
  // the write. A driver that sends the read all the same (the kernel's
  // hid-mcp2221) gives a part that answers by then the read from wherever its
  // address counter was, as if nothing had failed.
  virtual bool write_then_read_is_whole() const { return true; }

  // Whether it reports every one of functions.
  bool has(uint32_t functions) const { return (functionality() & functions) == functions; }
  // Nothing when it reports every one of functions; else the failure that
  // names the first it lacks, "NAME: the adapter cannot do WHAT".
  board_outcome require(uint32_t functions) const;

  // Whether a call found the adapter gone (a USB bridge unplugged).
  bool gone() const { return gone_; }
  // Whether the last call was refused before anything reached the wire
  // because a message was longer than the adapter takes, so that it may be
  // tried again in smaller pieces.
  bool refused_too_long() const { return too_long_; }
  // The calls that have succeeded since the adapter was opened.
  size_t calls_done() const { return calls_done_; }

  // Plain I2C. One write message to the 7-bit address.
  board_outcome write(uint8_t address, std::span<const uint8_t> bytes);
  // A write of sent, then with a repeated start a read that fills received.
  board_outcome write_then_read(uint8_t address, std::span<const uint8_t> sent,
                                std::span<uint8_t> received);
  // One read message that fills received.
  board_outcome read(uint8_t address, std::span<uint8_t> received);

  // SMBus calls, named as the SMBus specification names them.
  board_outcome smbus_read_byte(uint8_t address, uint8_t& value);
  board_outcome smbus_write_byte(uint8_t address, uint8_t value);
  board_outcome smbus_read_byte_data(uint8_t address, uint8_t command, uint8_t& value);
  board_outcome smbus_write_byte_data(uint8_t address, uint8_t command, uint8_t value);
  // Words go on the bus low byte first.
  board_outcome smbus_read_word_data(uint8_t address, uint8_t command, uint16_t& word);
  board_outcome smbus_write_word_data(uint8_t address, uint8_t command, uint16_t word);
  // 1 to smbus_max_block_bytes bytes each.
  board_outcome smbus_read_i2c_block(uint8_t address, uint8_t command, std::span<uint8_t> received);
  board_outcome smbus_write_i2c_block(uint8_t address, uint8_t command,
                                      std::span<const uint8_t> bytes);

 protected:
  // For the adapters: the adapter is gone, or the call in progress was
  // refused as too long.
  void note_gone() { gone_ = true; }
  void note_refused_too_long() { too_long_ = true; }
  // "NAME: transfer with ADDR failed: REASON".
  board_failure failed_transfer(uint8_t address, std::string_view reason) const;

 private:
  // Every call goes through here: it starts not refused, and is counted
  // when it succeeds.
  template <class Call>
  board_outcome counted(Call call);
  // Why no adapter takes these messages, before anything is sent.
  board_outcome unsendable(uint8_t address, std::span<const uint8_t> sent,
                           std::span<const uint8_t> received) const;
  board_outcome smbus(uint8_t address, bool read, uint8_t command, smbus_protocol protocol,
                      std::span<uint8_t> data);

  bool gone_ = false;
  bool too_long_ = false;
  size_t calls_done_ = 0;
};

#endif
