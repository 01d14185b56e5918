/*
 * Drives i2c_bus against a fake bus and checks the i2c_outcome a call returns, the problem text it
 * leaves and the transactions that reached the wire. A test that needs a bus first configures the
 * fake with the adapter's abilities and its devices, then opens the bus by path. Cells of a fake
 * device that nothing has written read back as their own index, so an expected 0x03 needs no
 * setup.
 */
#include "board/linux_i2c/i2c_bus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/i2c.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "board/backend/problem.h"
#include "board/test_support.h"
#include "tests/fake_i2c_bus/fake_bus_test.h"

namespace {

// The second argument is the index width in bits and fixes how many bytes go before the data,
// whatever the value: 0x0007 at 16 bits gives 00 07, not a lone 07.
TEST(I2cIndexedBytes, TheIndexGoesFirstHighByteFirst) {
  const std::vector<uint8_t> data{0xAA, 0xBB};
  EXPECT_EQ(i2c_indexed_bytes(0x12, 8, data), (std::vector<uint8_t>{0x12, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x1234, 16, data), (std::vector<uint8_t>{0x12, 0x34, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x0007, 16), (std::vector<uint8_t>{0x00, 0x07}));
}

class I2cBus : public fake_bus_test {
 protected:
  // Drops a problem that is already pending, so that noted() tells only of the test's own calls.
  void SetUp() override { take_problem(); }
  static std::string noted() { return take_problem().value_or("(nothing)"); }
};

// The write's first byte, 0x04, is the index, so A4 A5 land at 4 and 5. Three bytes read from 3
// are 03 A4 A5 and leave the index at 6, where the plain read goes on with 06 07 08. The log
// counts the index byte too, hence W20:3.
TEST_F(I2cBus, EachCallIsOneTransaction) {
  fake_bus("device 0x20 16\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  const std::vector<uint8_t> sent{0x04, 0xA4, 0xA5};
  EXPECT_EQ(bus->write(0x20, sent), i2c_outcome::done);
  std::vector<uint8_t> got(3);
  EXPECT_EQ(bus->write_then_read(0x20, std::vector<uint8_t>{0x03}, got), i2c_outcome::done);
  EXPECT_EQ(got, (std::vector<uint8_t>{0x03, 0xA4, 0xA5}));
  EXPECT_EQ(bus->read(0x20, got), i2c_outcome::done);
  EXPECT_EQ(got, (std::vector<uint8_t>{0x06, 0x07, 0x08}));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:3 ok", "W20:1 R20:3 ok", "R20:3 ok"}));
}

// Each SMBus call puts its own shape on the wire, to the part it addresses.
TEST_F(I2cBus, SmbusCallsOnAnSmbusOnlyAdapter) {
  fake_bus_with("smbus=byte,byte-data,word-data,block", "device 0x20 64\ndevice 0x21 64\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  EXPECT_FALSE(bus->has(I2C_FUNC_I2C));
  uint8_t byte = 0;
  uint16_t word = 0;
  std::vector<uint8_t> block(4);
  EXPECT_EQ(bus->smbus_write_byte(0x20, 0x10), i2c_outcome::done);
  EXPECT_EQ(bus->smbus_read_byte(0x20, byte), i2c_outcome::done);
  EXPECT_EQ(byte, 0x10);
  EXPECT_EQ(bus->smbus_read_byte_data(0x21, 0x07, byte), i2c_outcome::done);
  EXPECT_EQ(byte, 0x07);
  EXPECT_EQ(bus->smbus_write_byte_data(0x21, 0x08, 0xB8), i2c_outcome::done);
  // The low byte goes out first, so B9 lands at 0x09 and CA at 0x0A. With B8 already at 0x08, the
  // word read from there is 0xB9B8.
  EXPECT_EQ(bus->smbus_write_word_data(0x21, 0x09, 0xCAB9), i2c_outcome::done);
  EXPECT_EQ(bus->smbus_read_word_data(0x21, 0x08, word), i2c_outcome::done);
  EXPECT_EQ(word, 0xB9B8);  // the first byte on the wire is the low one
  EXPECT_EQ(bus->smbus_write_i2c_block(0x21, 0x0B, std::vector<uint8_t>{0xD1, 0xD2}),
            i2c_outcome::done);
  EXPECT_EQ(bus->smbus_read_i2c_block(0x21, 0x09, block), i2c_outcome::done);
  EXPECT_EQ(block, (std::vector<uint8_t>{0xB9, 0xCA, 0xD1, 0xD2}));
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W20:1 ok", "R20:1 ok", "W21:1 R21:1 ok", "W21:2 ok",
                                      "W21:3 ok", "W21:1 R21:2 ok", "W21:3 ok", "W21:1 R21:4 ok"}));
}

TEST_F(I2cBus, WhatTheAdapterDoesNotReportFailsWithItsName) {
  fake_bus_with("smbus=byte-data", "device 0x20 16\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  EXPECT_TRUE(bus->require(I2C_FUNC_SMBUS_BYTE_DATA));
  EXPECT_EQ(noted(), "(nothing)");
  EXPECT_FALSE(bus->require(I2C_FUNC_SMBUS_READ_BYTE_DATA | I2C_FUNC_SMBUS_READ_I2C_BLOCK));
  EXPECT_EQ(noted(), "/dev/i2c-250: the adapter cannot do SMBus I2C block read");
  EXPECT_FALSE(bus->require(I2C_FUNC_I2C));
  EXPECT_EQ(noted(), "/dev/i2c-250: the adapter cannot do plain I2C transfers");
  std::vector<uint8_t> got(1);
  // A read tried without require() must end as failed, since no_answer would pass for a device
  // that is missing.
  EXPECT_EQ(bus->read(0x20, got), i2c_outcome::failed);
  EXPECT_EQ(noted(), "/dev/i2c-250: transfer with 0x20 failed: Operation not supported");
}

TEST_F(I2cBus, ADeviceThatDoesNotAcknowledgeIsLeftToTheCaller) {
  fake_bus_with("smbus=byte", "");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  uint8_t byte = 0;
  EXPECT_EQ(bus->smbus_read_byte(0x20, byte), i2c_outcome::no_answer);
  fake_bus("");
  const std::optional<i2c_bus> plain = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(plain);
  std::vector<uint8_t> got(1);
  EXPECT_EQ(plain->write(0x20, got), i2c_outcome::no_answer);
  EXPECT_EQ(plain->write_then_read(0x20, got, got), i2c_outcome::no_answer);
  EXPECT_EQ(plain->read(0x20, got), i2c_outcome::no_answer);
  // Counts the three calls on the second bus only: configuring the fake again began a new log.
  // Calls that got no answer are logged too.
  EXPECT_EQ(transactions().size(), 3u);
  EXPECT_EQ(noted(), "(nothing)");
}

// The sysfs hint takes its bus number from the file name: i2c-7 gives 7-0050, while i2c-adapter
// has no number and gives N-0050. The empty log shows that neither refusal touched the wire.
TEST_F(I2cBus, APartAKernelDriverOwnsIsNotTaken) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-7 smbus=byte\neeprom 0x50 24c02 driver\n"
                                    "bus /dev/i2c-adapter smbus=byte\neeprom 0x50 24c02 driver\n",
                                    ""),
            "");
  uint8_t byte = 0;
  const std::optional<i2c_bus> bus = i2c_bus::open("/dev/i2c-7");
  ASSERT_TRUE(bus);
  EXPECT_EQ(bus->smbus_read_byte(0x50, byte), i2c_outcome::failed);
  EXPECT_EQ(noted(),
            "/dev/i2c-7: 0x50 is in use by a kernel driver (reach it through "
            "/sys/bus/i2c/devices/7-0050/eeprom)");
  const std::optional<i2c_bus> unnumbered = i2c_bus::open("/dev/i2c-adapter");
  ASSERT_TRUE(unnumbered);
  EXPECT_EQ(unnumbered->smbus_read_byte(0x50, byte), i2c_outcome::failed);
  EXPECT_EQ(noted(),
            "/dev/i2c-adapter: 0x50 is in use by a kernel driver (reach it through "
            "/sys/bus/i2c/devices/N-0050/eeprom)");
  EXPECT_TRUE(fake_i2c_bus::transactions().empty());
}

// The lengths are one byte over their limits, 0x80 is the first address beyond seven bits, and the
// block write is empty. The empty log proves that they were refused before the wire; a message of
// exactly the limit still passes.
TEST_F(I2cBus, WhatI2cDevCannotTakeIsNotSent) {
  fake_bus("device 0x20 16\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  std::vector<uint8_t> too_long(i2c_max_message_bytes + 1);
  std::vector<uint8_t> one(1);
  std::vector<uint8_t> too_long_block(smbus_max_block_bytes + 1);
  EXPECT_EQ(bus->write(0x20, too_long), i2c_outcome::failed);
  EXPECT_EQ(bus->write_then_read(0x20, one, too_long), i2c_outcome::failed);
  EXPECT_EQ(bus->read(0x80, one), i2c_outcome::failed);
  EXPECT_EQ(bus->smbus_read_i2c_block(0x20, 0, too_long_block), i2c_outcome::failed);
  EXPECT_EQ(bus->smbus_write_i2c_block(0x20, 0, {}), i2c_outcome::failed);
  EXPECT_TRUE(transactions().empty());
  std::vector<uint8_t> longest(i2c_max_message_bytes);
  EXPECT_EQ(bus->read(0x20, longest), i2c_outcome::done);
}

TEST_F(I2cBus, BusesThatCannotBeOpenedSayWhy) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-251 denied\n", ""), "");
  const temp_directory temp;
  // The first three rows fail in the open itself. /dev/null opens without trouble and fails only
  // when it is asked as an adapter, so its line differs.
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
    EXPECT_FALSE(i2c_bus::open(c.path));
    EXPECT_EQ(noted(), c.line);
  }
}

// A session leader without a controlling terminal takes the first terminal
// it opens, unless the open says otherwise.
TEST_F(I2cBus, ATerminalNamedAsTheBusIsNotTakenAsTheControllingTerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  // setsid() fails for a process group leader, which a fresh child is not. The child leaves
  // through _exit, so that exit handlers and output buffers copied from the parent do not run
  // twice.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setsid() < 0) _exit(3);
    if (i2c_bus::open(terminal)) _exit(1);
    // /dev/tty opens only for a process with a controlling terminal, so success here means that
    // opening the bus acquired one.
    _exit(open("/dev/tty", O_RDWR | O_CLOEXEC) >= 0 ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(master);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken as a bus, 2: became the controlling terminal";
}

TEST_F(I2cBus, TheDescriptorIsClosedOnceWhenMoved) {
  fake_bus("");
  {
    std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
    ASSERT_TRUE(bus);
    const i2c_bus moved(std::move(*bus));
    // Destroys the moved-from bus while moved lives. The count must stay at 1, or the descriptor
    // was closed under its new owner.
    bus.reset();
    EXPECT_EQ(fake_i2c_bus::open_descriptors(), 1u);
  }
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
}

}  // namespace
