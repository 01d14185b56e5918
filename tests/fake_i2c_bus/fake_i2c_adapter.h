// The fake buses as in-memory I2C adapters (board/i2c_core/i2c_adapter.h),
// for the unit tests of the board's code above the adapter, on every
// system: configured as the fake kernel bus is (fake_i2c_bus.h), each
// answers as the i2c-dev adapter does over that bus, with the same lines and
// the same transactions on its wire. Test code only.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_ADAPTER_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_ADAPTER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/i2c_core/i2c_bus_session.h"
#include "tests/fake_i2c_bus/fake_i2c_wire.h"

// What an open adapter shares with the buses that opened it.
struct fake_adapter_plug;

class fake_i2c_adapters {
 public:
  // Replaces every bus and part, and forgets the transactions and opens.
  // Empty when the configuration is good, else its problem.
  std::string configure(std::string_view configuration, const std::string& base_directory = "");

  // Opens the adapter of the bus at path: "PATH: cannot open: No such file
  // or directory" without one, "Permission denied" for a denied one.
  i2c_adapter_opener opener(std::string path);

  const std::vector<std::string>& transactions() const { return wire_.transactions(); }
  // The memory of the part answering at address on the bus at path (empty
  // when there is none).
  std::vector<uint8_t> memory(std::string_view path, uint8_t address) const {
    return wire_.memory(path, address);
  }
  // Opens since configure, and adapters open now.
  size_t opens() const { return opens_; }
  size_t open_adapters() const;
  // The adapters open on the bus at path are unplugged: each of their calls
  // fails with "No such device"; a new open finds the bus again.
  void unplug(std::string_view path);
  // The same once the bus at path has had count more transactions, for the
  // adapters opened on it before then as well.
  void unplug_after(std::string_view path, size_t count);

 private:
  fake_i2c_wire wire_;
  size_t opens_ = 0;
  std::vector<std::weak_ptr<fake_adapter_plug>> plugs_;
  std::string countdown_path_;
  std::shared_ptr<size_t> countdown_;  // the transactions before its unplug
};

#endif
