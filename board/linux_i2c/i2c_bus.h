// One I2C bus adapter of the kernel (/dev/i2c-N, the i2c-dev interface),
// opened once and its functions read once. A plain I2C transaction is one I2C_RDWR
// call: one start, the messages joined by repeated starts, one stop. An
// SMBus call is one I2C_SMBUS call to the part that I2C_SLAVE addressed
// (never I2C_SLAVE_FORCE: a part that a kernel driver owns is left to it).
//
// A part that does not acknowledge fails silently as no answer, for the
// caller, who knows whether that needs saying; every other failure carries
// its line. Nothing is retried but an interrupted call.
#ifndef CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_H
#define CARDSTAMP_BOARD_LINUX_I2C_I2C_BUS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/backend/board_failure.h"
#include "files/followed_links.h"
#include "files/owned_handle.h"

// The kernel's, from <linux/i2c.h>.
struct i2c_msg;
union i2c_smbus_data;

// The longest message i2c-dev takes.
inline constexpr size_t i2c_max_message_bytes = 8192;

// The most data bytes an SMBus I2C block call moves.
inline constexpr size_t smbus_max_block_bytes = 32;

// What a write to a register or an EEPROM sends: the index, in index_width
// bits (8 or 16) with the high byte first, then data. The index must fit.
std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data = {});

// A 7-bit address as the library's lines show it: "0x50".
std::string i2c_address_text(uint8_t address);

class i2c_bus {
 public:
  // Opens the bus that name leads to (its lines name it path) into bus, for
  // reading and writing, with the functions its adapter reports; fails when
  // it cannot be opened or is not an I2C adapter.
  static board_outcome open(const named_file& name, const std::string& path,
                            std::optional<i2c_bus>& bus);

  i2c_bus(i2c_bus&& other) noexcept = default;
  i2c_bus& operator=(i2c_bus&&) = delete;
  i2c_bus(const i2c_bus&) = delete;
  i2c_bus& operator=(const i2c_bus&) = delete;
  ~i2c_bus() = default;

  const std::string& path() const { return path_; }

  // Whether the adapter reports every one of functions (I2C_FUNC_* bits).
  bool has(unsigned long functions) const { return (functions_ & functions) == functions; }

  // Nothing when it reports every one of functions; else the failure that
  // names the first it lacks, "PATH: the adapter cannot do NAME".
  board_outcome require(unsigned long functions) const;

  // Whether a call found the adapter gone (a USB bridge unplugged): the
  // descriptor leads nowhere any more.
  bool gone() const { return gone_; }

  // Whether the last call was refused before anything reached the wire
  // (EOPNOTSUPP): an adapter that limits a message's length refuses a longer
  // one so, and the call may be tried again in smaller pieces.
  bool refused_too_long() const { return too_long_; }

  // Plain I2C. One write message to the 7-bit address.
  board_outcome write(uint8_t address, std::span<const uint8_t> bytes) const;
  // A write of sent, then with a repeated start a read that fills received.
  board_outcome write_then_read(uint8_t address, std::span<const uint8_t> sent,
                                std::span<uint8_t> received) const;
  // One read message that fills received.
  board_outcome read(uint8_t address, std::span<uint8_t> received) const;

  // SMBus calls, named as the SMBus specification names them.
  board_outcome smbus_read_byte(uint8_t address, uint8_t& value) const;
  board_outcome smbus_write_byte(uint8_t address, uint8_t value) const;
  board_outcome smbus_read_byte_data(uint8_t address, uint8_t command, uint8_t& value) const;
  board_outcome smbus_write_byte_data(uint8_t address, uint8_t command, uint8_t value) const;
  // Words go on the bus low byte first.
  board_outcome smbus_read_word_data(uint8_t address, uint8_t command, uint16_t& word) const;
  board_outcome smbus_write_word_data(uint8_t address, uint8_t command, uint16_t word) const;
  // 1 to smbus_max_block_bytes bytes each.
  board_outcome smbus_read_i2c_block(uint8_t address, uint8_t command,
                                     std::span<uint8_t> received) const;
  board_outcome smbus_write_i2c_block(uint8_t address, uint8_t command,
                                      std::span<const uint8_t> bytes) const;

 private:
  i2c_bus(owned_handle fd, std::string path, unsigned long functions)
      : fd_(std::move(fd)), path_(std::move(path)), functions_(functions) {}

  board_outcome transfer(uint8_t address, std::span<i2c_msg> messages) const;
  board_outcome smbus(uint8_t address, uint8_t read_write, uint8_t command, uint32_t size,
                      i2c_smbus_data* data) const;
  // An SMBus read call whose answer is the data's field.
  template <class Value>
  board_outcome smbus_read(uint8_t address, uint8_t command, uint32_t size,
                           Value i2c_smbus_data::*field, Value& value) const;
  // An SMBus write call of value in the data's field.
  template <class Value>
  board_outcome smbus_write(uint8_t address, uint8_t command, uint32_t size,
                            Value i2c_smbus_data::*field, Value value) const;
  board_outcome address_part(uint8_t address) const;
  board_outcome outcome_of_error(uint8_t address, int error) const;
  // "PATH: transfer with ADDR failed: REASON".
  board_outcome refused(uint8_t address, int error) const;
  void note_gone(int error) const;
  // A request that no call can carry fails before anything is sent.
  board_outcome check(uint8_t address, std::span<const uint8_t> sent = {},
                      std::span<const uint8_t> received = {}) const;

  owned_handle fd_;
  std::string path_;
  unsigned long functions_;
  mutable int addressed_ = -1;  // the part I2C_SLAVE set, -1 before the first
  mutable bool gone_ = false;
  mutable bool too_long_ = false;
};

#endif
