/*
 * Drives the i2c-dev adapter against a fake bus and compares the text that said() gives for each
 * outcome: "done", a silence, or the full failure line. Most calls go straight to an adapter
 * opened by path; one test goes through a session and an EEPROM to see that the adapter's line
 * arrives unchanged. The fake's transaction log shows what reached the wire, which separates a
 * call refused beforehand from one that a device left unanswered.
 */
#include "board/linux_i2c/i2c_dev_adapter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board/i2c_core/eeprom_bus_store.h"
#include "board/test_support.h"
#include "tests/board_said.h"
#include "tests/fake_i2c_bus/fake_bus_test.h"

namespace {

// Covers both index widths and a call without data, which gives the index bytes alone, as a write
// that only sets a device's index needs.
TEST(I2cIndexedBytes, TheIndexGoesFirstHighByteFirst) {
  const std::vector<uint8_t> data{0xAA, 0xBB};
  EXPECT_EQ(i2c_indexed_bytes(0x12, 8, data), (std::vector<uint8_t>{0x12, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x1234, 16, data), (std::vector<uint8_t>{0x12, 0x34, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x0007, 16), (std::vector<uint8_t>{0x00, 0x07}));
}

class I2cBus : public fake_bus_test {
 protected:
  // The bus at path, open or not.
  static std::unique_ptr<i2c_adapter> opened(const std::string& path) {
    // Stays null when the open fails. The expectation below records the failure line but does not
    // stop the test, so callers assert the pointer before they use it.
    std::unique_ptr<i2c_adapter> bus;
    EXPECT_EQ(said(open_i2c_dev_adapter(path, path, bus)), "done");
    return bus;
  }
};

// The write then read appears as the single entry "W20:1 R20:3 ok": both parts went out in one
// transaction. The plain read has no index of its own and continues at 6, where the read before it
// stopped.
TEST_F(I2cBus, EachCallIsOneTransaction) {
  fake_bus("device 0x20 16\n");
  const std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  const std::vector<uint8_t> sent{0x04, 0xA4, 0xA5};
  EXPECT_EQ(said(bus->write(0x20, sent)), "done");
  std::vector<uint8_t> got(3);
  EXPECT_EQ(said(bus->write_then_read(0x20, std::vector<uint8_t>{0x03}, got)), "done");
  EXPECT_EQ(got, (std::vector<uint8_t>{0x03, 0xA4, 0xA5}));
  EXPECT_EQ(said(bus->read(0x20, got)), "done");
  EXPECT_EQ(got, (std::vector<uint8_t>{0x06, 0x07, 0x08}));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:3 ok", "W20:1 R20:3 ok", "R20:3 ok"}));
}

// Each SMBus call puts its own shape on the wire, to the part it addresses.
TEST_F(I2cBus, SmbusCallsOnAnSmbusOnlyAdapter) {
  fake_bus_with("smbus=byte,byte-data,word-data,block", "device 0x20 64\ndevice 0x21 64\n");
  const std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  EXPECT_FALSE(bus->has(i2c_func_plain));
  uint8_t byte = 0;
  uint16_t word = 0;
  std::vector<uint8_t> block(4);
  // The byte written becomes the device's index, so the read that follows returns cell 0x10, which
  // still holds its own index.
  EXPECT_EQ(said(bus->smbus_write_byte(0x20, 0x10)), "done");
  EXPECT_EQ(said(bus->smbus_read_byte(0x20, byte)), "done");
  EXPECT_EQ(byte, 0x10);
  EXPECT_EQ(said(bus->smbus_read_byte_data(0x21, 0x07, byte)), "done");
  EXPECT_EQ(byte, 0x07);
  EXPECT_EQ(said(bus->smbus_write_byte_data(0x21, 0x08, 0xB8)), "done");
  EXPECT_EQ(said(bus->smbus_write_word_data(0x21, 0x09, 0xCAB9)), "done");
  EXPECT_EQ(said(bus->smbus_read_word_data(0x21, 0x08, word)), "done");
  EXPECT_EQ(word, 0xB9B8);  // the first byte on the wire is the low one
  EXPECT_EQ(said(bus->smbus_write_i2c_block(0x21, 0x0B, std::vector<uint8_t>{0xD1, 0xD2})), "done");
  // Reads across both earlier writes: B9 CA from the word at 0x09, then D1 D2 from the block at
  // 0x0B.
  EXPECT_EQ(said(bus->smbus_read_i2c_block(0x21, 0x09, block)), "done");
  EXPECT_EQ(block, (std::vector<uint8_t>{0xB9, 0xCA, 0xD1, 0xD2}));
  // The block write counts 3 bytes, the command 0x0B and two of data: the length byte that the
  // kernel is given does not go out on the wire.
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W20:1 ok", "R20:1 ok", "W21:1 R21:1 ok", "W21:2 ok",
                                      "W21:3 ok", "W21:1 R21:2 ok", "W21:3 ok", "W21:1 R21:4 ok"}));
}

TEST_F(I2cBus, WhatTheAdapterDoesNotReportFailsWithItsName) {
  fake_bus_with("smbus=byte-data", "device 0x20 16\n");
  const std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  EXPECT_EQ(said(bus->require(i2c_func_smbus_read_byte_data | i2c_func_smbus_write_byte_data)),
            "done");
  // One of the two functions is present, and the line names just the one that is missing.
  EXPECT_EQ(said(bus->require(i2c_func_smbus_read_byte_data | i2c_func_smbus_read_i2c_block)),
            "/dev/i2c-250: the adapter cannot do SMBus I2C block read");
  EXPECT_EQ(said(bus->require(i2c_func_plain)),
            "/dev/i2c-250: the adapter cannot do plain I2C transfers");
  std::vector<uint8_t> got(1);
  // Without a require() first, the read ends in a failure line with the system's text for
  // EOPNOTSUPP, not in a silence.
  EXPECT_EQ(said(bus->read(0x20, got)),
            "/dev/i2c-250: transfer with 0x20 failed: Operation not supported");
}

// Silence carries no line, because only the caller knows whether a part had to be there. SMBus and
// plain transfers must report it alike.
TEST_F(I2cBus, ADeviceThatDoesNotAcknowledgeIsLeftToTheCaller) {
  fake_bus_with("smbus=byte", "");
  const std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  uint8_t byte = 0;
  EXPECT_EQ(said(bus->smbus_read_byte(0x20, byte)), "(silent: no answer)");
  fake_bus("");
  const std::unique_ptr<i2c_adapter> plain = opened(fake_bus_path);
  ASSERT_TRUE(plain);
  std::vector<uint8_t> got(1);
  EXPECT_EQ(said(plain->write(0x20, got)), "(silent: no answer)");
  EXPECT_EQ(said(plain->write_then_read(0x20, got, got)), "(silent: no answer)");
  EXPECT_EQ(said(plain->read(0x20, got)), "(silent: no answer)");
  EXPECT_EQ(transactions().size(), 3u);
}

TEST_F(I2cBus, APartAKernelDriverOwnsIsNotTaken) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-7 smbus=byte\neeprom 0x50 24c02 driver\n"
                                    "bus /dev/i2c-adapter smbus=byte\neeprom 0x50 24c02 driver\n",
                                    ""),
            "");
  uint8_t byte = 0;
  const std::unique_ptr<i2c_adapter> bus = opened("/dev/i2c-7");
  ASSERT_TRUE(bus);
  // The refusal comes while the part is being addressed, before any SMBus request, which is why
  // the log is empty at the end.
  EXPECT_EQ(said(bus->smbus_read_byte(0x50, byte)),
            "/dev/i2c-7: 0x50 is in use by a kernel driver (reach it through "
            "/sys/bus/i2c/devices/7-0050/eeprom)");
  const std::unique_ptr<i2c_adapter> unnumbered = opened("/dev/i2c-adapter");
  ASSERT_TRUE(unnumbered);
  EXPECT_EQ(said(unnumbered->smbus_read_byte(0x50, byte)),
            "/dev/i2c-adapter: 0x50 is in use by a kernel driver (reach it through "
            "/sys/bus/i2c/devices/N-0050/eeprom)");
  EXPECT_TRUE(fake_i2c_bus::transactions().empty());
}

// The EEPROM on the bus passes the adapter's line on.
TEST_F(I2cBus, AnEepromThatAKernelDriverOwnsIsLeftToIt) {
  fake_bus_with("smbus=byte,block", "eeprom 0x50 24c02 driver\n");
  // The session gets an opener instead of an open adapter, so this also runs the path through
  // i2c_dev_opener.
  i2c_bus_session bus(i2c_dev_opener(std::string(fake_bus_path), fake_bus_path));
  std::vector<uint8_t> bytes(16);
  EXPECT_EQ(said(eeprom_on_bus(bus, {0x50, 8, 8, 256}, i2c_transfer_kind::automatic).read(bytes)),
            "/dev/i2c-250: 0x50 is in use by a kernel driver (reach it through "
            "/sys/bus/i2c/devices/250-0050/eeprom)");
  EXPECT_TRUE(transactions().empty());
}

// Refused with a line all the same: the caller asked for what no call carries.
TEST_F(I2cBus, WhatI2cDevCannotTakeIsNotSent) {
  fake_bus("device 0x20 16\n");
  const std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  std::vector<uint8_t> too_long(i2c_max_message_bytes + 1);
  std::vector<uint8_t> one(1);
  std::vector<uint8_t> too_long_block(smbus_max_block_bytes + 1);
  // Shared by messages over the limit, a block over the limit and, further down, an empty block
  // write.
  const std::string too_big = "/dev/i2c-250: transfer with 0x20 failed: Message too long";
  EXPECT_EQ(said(bus->write(0x20, too_long)), too_big);
  EXPECT_EQ(said(bus->write_then_read(0x20, one, too_long)), too_big);
  EXPECT_EQ(said(bus->read(0x80, one)),
            "/dev/i2c-250: transfer with 0x80 failed: Invalid argument");
  EXPECT_EQ(said(bus->smbus_read_i2c_block(0x20, 0, too_long_block)), too_big);
  EXPECT_EQ(said(bus->smbus_write_i2c_block(0x20, 0, {})), too_big);
  uint8_t byte = 0;
  // The SMBus path must refuse an address beyond 0x7F as well, with the same line as the plain
  // read above.
  EXPECT_EQ(said(bus->smbus_read_byte(0x80, byte)),
            "/dev/i2c-250: transfer with 0x80 failed: Invalid argument");
  EXPECT_TRUE(transactions().empty());
  // Exactly the limit passes, which pins the bound to "more than", not "at least".
  std::vector<uint8_t> longest(i2c_max_message_bytes);
  EXPECT_EQ(said(bus->read(0x20, longest)), "done");
}

TEST_F(I2cBus, BusesThatCannotBeOpenedSayWhy) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-251 denied\n", ""), "");
  const temp_directory temp;
  const struct {
    std::string path;
    std::string line;
  } cases[] = {
      {temp.file("i2c-0"), temp.file("i2c-0") + ": cannot open: No such file or directory"},
      {temp.path(), temp.path() + ": cannot open: Is a directory"},
      {"/dev/i2c-251", "/dev/i2c-251: cannot open: Permission denied"},
      {"/dev/null", "/dev/null: not an I2C adapter: Inappropriate ioctl for device"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<i2c_adapter> bus;
    EXPECT_EQ(said(open_i2c_dev_adapter(c.path, c.path, bus)), c.line);
    // A failed open must leave the pointer empty, so that nobody takes it for a usable bus.
    EXPECT_FALSE(bus);
  }
}

// A session leader without a controlling terminal takes the first terminal
// it opens, unless the open says otherwise.
TEST_F(I2cBus, ATerminalNamedAsTheBusIsNotTakenAsTheControllingTerminal) {
  // O_NOCTTY here keeps the test's own process from acquiring the terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child tells its result by exit code alone: 3 when it could not start a session, otherwise
  // the codes explained at the last check.
  if (child == 0) {
    if (setsid() < 0) _exit(3);
    std::unique_ptr<i2c_adapter> bus;
    // An outcome is empty on success, so the negation means that the terminal was accepted as a
    // bus.
    if (!open_i2c_dev_adapter(terminal, terminal, bus)) _exit(1);
    _exit(open("/dev/tty", O_RDWR | O_CLOEXEC) >= 0 ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(master);
  // The exit code has a meaning only after a normal exit; a child killed by a signal stops the
  // test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken as a bus, 2: became the controlling terminal";
}

TEST_F(I2cBus, TheDescriptorIsClosedWithTheAdapter) {
  fake_bus("");
  std::unique_ptr<i2c_adapter> bus = opened(fake_bus_path);
  ASSERT_TRUE(bus);
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 1u);
  // The adapter is the descriptor's only owner, so destroying it must bring the count from 1 to 0.
  bus.reset();
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
}

}  // namespace
