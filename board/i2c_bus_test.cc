/*
 * Checks how an index is laid out in front of data, and how a bus object opens, transfers, fails
 * and gives up its descriptor, all on a simulated bus. The transfer tests describe the devices in
 * a line of text, open the bus and then compare results, bytes and the log of transactions.
 */
#include "board/i2c_bus.h"

#include <gtest/gtest.h>

#include "board/test_support.h"
#include "board/testing/fake_bus_test.h"

namespace {

TEST(I2cIndexedBytes, TheIndexGoesFirstHighByteFirst) {
  const std::vector<uint8_t> data{0xAA, 0xBB};
  EXPECT_EQ(i2c_indexed_bytes(0x12, 8, data), (std::vector<uint8_t>{0x12, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x1234, 16, data), (std::vector<uint8_t>{0x12, 0x34, 0xAA, 0xBB}));
  EXPECT_EQ(i2c_indexed_bytes(0x0007, 16), (std::vector<uint8_t>{0x00, 0x07}));
}

class I2cBus : public fake_bus_test {};

TEST_F(I2cBus, EachCallIsOneTransaction) {
  fake_bus("device 0x20 16\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  // The first byte sets the device's register pointer, so 0xA4 and 0xA5 go to registers 4 and 5.
  const std::vector<uint8_t> sent{0x04, 0xA4, 0xA5};
  EXPECT_TRUE(bus->write(0x20, sent));
  std::vector<uint8_t> got(3);
  EXPECT_TRUE(bus->write_then_read(0x20, std::vector<uint8_t>{0x03}, got));
  EXPECT_EQ(got, (std::vector<uint8_t>{0x03, 0xA4, 0xA5}));
  // Without an index the read goes on where the device's pointer stopped: three bytes from
  // register 3 left it at 6.
  EXPECT_TRUE(bus->read(0x20, got));
  EXPECT_EQ(got, (std::vector<uint8_t>{0x06, 0x07, 0x08}));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:3 ok", "W20:1 R20:3 ok", "R20:3 ok"}));
}

TEST_F(I2cBus, ADeviceThatDoesNotAcknowledgeFailsTheCall) {
  // With no device described the bus still opens; it is the transfers that fail.
  fake_bus("");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  std::vector<uint8_t> got(1);
  EXPECT_FALSE(bus->write(0x20, got));
  EXPECT_FALSE(bus->write_then_read(0x20, got, got));
  EXPECT_FALSE(bus->read(0x20, got));
  // The failed transfers are logged as well, one entry for each call, so none of them was tried
  // again.
  EXPECT_EQ(transactions().size(), 3u);
}

TEST_F(I2cBus, WhatI2cDevCannotTakeIsNotSent) {
  fake_bus("device 0x20 16\n");
  const std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
  ASSERT_TRUE(bus);
  std::vector<uint8_t> too_long(i2c_max_message_bytes + 1);
  std::vector<uint8_t> one(1);
  EXPECT_FALSE(bus->write(0x20, too_long));
  EXPECT_FALSE(bus->write_then_read(0x20, one, too_long));
  // 0x80 is the first address that does not fit in 7 bits.
  EXPECT_FALSE(bus->read(0x80, one));
  EXPECT_TRUE(transactions().empty());
  // Exactly 8192 bytes are still taken, although the device has only 16 registers.
  std::vector<uint8_t> longest(i2c_max_message_bytes);
  EXPECT_TRUE(bus->read(0x20, longest));
}

TEST_F(I2cBus, BusesThatCannotBeOpened) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-251 denied\nbus /dev/i2c-252 smbus\n", ""), "");
  const temp_directory temp;
  EXPECT_FALSE(i2c_bus::open(temp.file("i2c-0")));  // no such bus
  EXPECT_FALSE(i2c_bus::open(temp.path()));         // a directory
  EXPECT_FALSE(i2c_bus::open("/dev/i2c-251"));      // permission denied
  EXPECT_FALSE(i2c_bus::open("/dev/i2c-252"));      // SMBus only
  EXPECT_FALSE(i2c_bus::open("/dev/null"));         // no I2C adapter at all
}

TEST_F(I2cBus, TheDescriptorIsClosedOnceWhenMoved) {
  fake_bus("");
  {
    std::optional<i2c_bus> bus = i2c_bus::open(fake_bus_path);
    ASSERT_TRUE(bus);
    // The move has to leave the source without the descriptor; otherwise the reset would close it
    // while the new owner still uses it.
    const i2c_bus moved(std::move(*bus));
    bus.reset();
    EXPECT_EQ(fake_i2c_bus::open_descriptors(), 1u);
  }
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
}

}  // namespace
