// The fake buses of the tests and the wire their parts answer on, on every
// system: what a configuration (fake_i2c_bus.h describes its lines) sets up,
// and one transaction's messages run through the parts as the real wire
// would, with its line for the log. The fake kernel bus (fake_i2c_bus.h) and
// the in-memory adapters (fake_i2c_adapter.h) both stand on it. Test code
// only.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_WIRE_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_WIRE_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_i2c_parts/fake_i2c_parts.h"

// One message on the wire.
struct fake_i2c_message {
  uint8_t address;
  bool read;
  std::span<uint8_t> bytes;
};

struct fake_bus {
  std::string path;
  bool denied = false;
  // An SMBus-only adapter's functions (board/i2c_core/i2c_functions.h), or
  // none for a plain I2C adapter.
  std::optional<uint32_t> smbus_only;
  std::chrono::nanoseconds bit_time{0};  // 0: transactions take no time
  // The longest read and write messages the adapter takes (0: any).
  size_t max_read = 0;
  size_t max_write = 0;
  // A write then a read go as two transactions, and only the read's answer
  // counts.
  bool halves = false;
  std::vector<std::unique_ptr<fake_i2c_part>> parts;

  fake_i2c_part* part_at(uint8_t address) const;
  // Whether the adapter's limits refuse one of the messages, as i2c-core
  // checks an adapter's quirks before anything reaches the wire.
  bool too_long(std::span<const fake_i2c_message> messages) const;
};

// The SMBus calls as the messages they put on the wire, in their sizes.
enum class fake_smbus_size { quick, byte, byte_data, word_data, i2c_block };

class fake_i2c_wire {
 public:
  // Replaces every bus and part, and forgets the transactions. Empty when the
  // configuration is good, else its problem (then there is no bus at all).
  std::string configure(std::string_view configuration, const std::string& base_directory);

  fake_bus* bus_named(std::string_view path) const;
  // The bus whose path, taken from the working directory, leads where path
  // does: a bus device opened from a folder's handle is known by where it is.
  fake_bus* bus_reached(const std::string& path) const;
  const std::vector<std::string>& transactions() const { return transactions_; }
  // The memory of the part answering at address on the bus at path (empty
  // when there is none).
  std::vector<uint8_t> memory(std::string_view path, uint8_t address) const;

  // One transaction as an adapter does it: the messages in order, each
  // starting with its address; a part that does not acknowledge ends the
  // transaction, and the stop ends it for every part that took part. On a
  // timed bus each byte takes 9 bits (8 and the acknowledge), each start and
  // the stop one. Whether every message was acknowledged (on a bus of
  // halves, the read of a write then a read).
  bool run(fake_bus& bus, std::span<const fake_i2c_message> messages);

  // An SMBus call to address as i2c-core builds its messages for a plain
  // adapter and an SMBus controller sends them: the command first, then
  // data, the bytes written or read (one for a byte, two for a word, low byte
  // first, 1 to 32 for a block, else none). The messages point into out and
  // data.
  static std::optional<std::vector<fake_i2c_message>> smbus_messages(uint8_t address, bool read,
                                                                     uint8_t command,
                                                                     fake_smbus_size size,
                                                                     std::span<uint8_t> data,
                                                                     std::span<uint8_t, 33> out);

 private:
  void record(const std::string& line);
  bool run_transaction(fake_bus& bus, std::span<const fake_i2c_message> messages);

  std::vector<std::unique_ptr<fake_bus>> buses_;
  std::string log_file_;
  std::vector<std::string> transactions_;
};

#endif
