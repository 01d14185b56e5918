#include "board/i2c_core/i2c_bus_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/board_said.h"
#include "tests/fake_i2c_bus/fake_adapter_test.h"

namespace {

class I2cBusSession : public fake_adapter_test {
 protected:
  // One plain read of device 0x20 through session.
  static std::string read_once(i2c_bus_session& session) {
    return said(session.with([](i2c_adapter& bus) {
      std::vector<uint8_t> byte(1);
      return bus.read(0x20, byte);
    }));
  }
};

TEST_F(I2cBusSession, OpensTheBusAtItsFirstUseAndKeepsItForTheRun) {
  fake_bus("device 0x20 16\n");
  {
    i2c_bus_session session(opener());
    EXPECT_EQ(adapters.opens(), 0u);
    EXPECT_EQ(read_once(session), "done");
    EXPECT_EQ(read_once(session), "done");
    EXPECT_EQ(adapters.opens(), 1u);
    EXPECT_EQ(adapters.open_adapters(), 1u);
  }
  EXPECT_EQ(adapters.open_adapters(), 0u);
}

// A USB bridge unplugged between operations and plugged in again.
TEST_F(I2cBusSession, AnAdapterFoundGoneIsOpenedAgainAndTheOperationRetried) {
  fake_bus("device 0x20 16\n");
  i2c_bus_session session(opener());
  EXPECT_EQ(read_once(session), "done");
  adapters.unplug(fake_bus_path);
  EXPECT_EQ(read_once(session), "done");
  EXPECT_EQ(adapters.opens(), 2u);
  EXPECT_EQ(adapters.open_adapters(), 1u);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"R20:1 ok", "R20:1 ok"}));
}

// Reopened once an operation: an adapter gone for good fails with its line.
TEST_F(I2cBusSession, AnAdapterStillGoneFailsWithItsLine) {
  fake_bus("device 0x20 16\n");
  i2c_bus_session session(opener());
  int calls = 0;
  const board_outcome outcome = session.with([&](i2c_adapter& bus) {
    ++calls;
    adapters.unplug(fake_bus_path);
    std::vector<uint8_t> byte(1);
    return bus.read(0x20, byte);
  });
  EXPECT_EQ(said(outcome), "/dev/i2c-250: transfer with 0x20 failed: No such device");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(adapters.opens(), 2u);
}

// Unplugged in the middle of an operation: what went through cannot be
// undone, so the operation is not started again; the next one opens anew.
TEST_F(I2cBusSession, AnAdapterGoneAfterACallWentThroughFailsTheOperation) {
  fake_bus("device 0x20 16\n");
  i2c_bus_session session(opener());
  int calls = 0;
  const board_outcome outcome = session.with([&](i2c_adapter& bus) {
    ++calls;
    std::vector<uint8_t> byte(1);
    if (board_outcome failure = bus.read(0x20, byte)) {
      return failure;
    }
    adapters.unplug(fake_bus_path);
    return bus.read(0x20, byte);
  });
  EXPECT_EQ(said(outcome), "/dev/i2c-250: transfer with 0x20 failed: No such device");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(read_once(session), "done");
  EXPECT_EQ(adapters.opens(), 2u);
}

TEST_F(I2cBusSession, ABusThatCannotBeOpenedIsTriedAgainByTheNextOperation) {
  i2c_bus_session session(opener("/no/such/i2c-bus"));
  EXPECT_EQ(read_once(session), "/no/such/i2c-bus: cannot open: No such file or directory");
  EXPECT_EQ(read_once(session), "/no/such/i2c-bus: cannot open: No such file or directory");
}

}  // namespace
