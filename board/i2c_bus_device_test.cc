/*
 * Runs the bus-backed read and write operations against a simulated bus and checks the bytes moved
 * as well as the log of transactions. The fixture sets up one device of 256 registers with an
 * 8-bit index and one of 1024 with a 16-bit index, both counting up from 0 at the start. A log
 * entry such as W20:1 R20:4 ok means one byte written to address 0x20 and four read from it in the
 * same transaction.
 */
#include "board/i2c_bus_device.h"

#include <gtest/gtest.h>

#include "board/i2c_bus.h"
#include "board/test_support.h"
#include "board/testing/fake_bus_test.h"

namespace {

class I2cBusDevice : public fake_bus_test {
 protected:
  void SetUp() override { fake_bus("device 0x20 256\ndevice 0x21 1024 index=16\n"); }

  static i2c_target device(uint8_t address, unsigned index_width = 8) {
    return {.board_directory = "/no/board",
            .address = address,
            .bus = fake_bus_path,
            .index_width = index_width};
  }
  // The result is dereferenced without a check, so a test may pass only values that
  // i2c_transfer_bytes accepts.
  static i2c_byte_range range(int32_t index, int32_t count, int32_t width = 8) {
    return *i2c_transfer_bytes(index, count, width);
  }
  // The 0xEE filler shows whether a read wrote past the part of the buffer it was given.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);
};

TEST_F(I2cBusDevice, AReadSendsTheIndexThenReadsAfterARepeatedStart) {
  ASSERT_TRUE(i2c_bus_devices.read(device(0x20), range(0x10, 4), std::span(bytes).first(4)));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0xEE, 0xEE, 0xEE, 0xEE}));
  // An index of 0x0302 takes two bytes, hence W21:2 in the log. The registers count modulo 256, so
  // number 770 holds 2.
  ASSERT_TRUE(i2c_bus_devices.read(device(0x21, 16), range(0x0302, 2), std::span(bytes).first(2)));
  EXPECT_EQ(bytes[0], 0x02);  // register 0x302 of a device counting 0, 1, 2, ...
  EXPECT_EQ(bytes[1], 0x03);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:1 R20:4 ok", "W21:2 R21:2 ok"}));
}

// With 16-bit data the index still counts registers: the device is sent
// index 3 and gives the 2 x 2 bytes from there.
TEST_F(I2cBusDevice, SixteenBitItemsStartAtTheRegisterIndex) {
  const i2c_byte_range items = range(3, 2, 16);
  ASSERT_EQ(items.length, 4u);
  ASSERT_TRUE(i2c_bus_devices.read(device(0x20), items, std::span(bytes).first(4)));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<uint8_t>{3, 4, 5, 6}));
  EXPECT_EQ(transactions(), std::vector<std::string>{"W20:1 R20:4 ok"});
}

TEST_F(I2cBusDevice, AWriteIsOneMessageOfIndexAndData) {
  const std::vector<uint8_t> data{0xF0, 0xF1, 0xF2};
  ASSERT_TRUE(i2c_bus_devices.write(device(0x20), range(0xFE, 3), data));
  ASSERT_TRUE(i2c_bus_devices.write(device(0x21, 16), range(0x100, 3), data));
  // Three bytes from 0xFE on reach 0xFE, 0xFF and then 0x00. The operation tests the index against
  // its width, not the range against the device's size, so this write is sent.
  std::vector<uint8_t> expected = counting_bytes(256);
  expected[0xFE] = 0xF0;
  expected[0xFF] = 0xF1;
  expected[0x00] = 0xF2;  // the device's own pointer wraps
  EXPECT_EQ(part_memory(0x20), expected);
  EXPECT_EQ(part_memory(0x21)[0x100], 0xF0);
  // The index counts towards the message: 1 + 3 = 4 bytes for the first device, 2 + 3 = 5 for the
  // second.
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:4 ok", "W21:5 ok"}));
}

TEST_F(I2cBusDevice, AnIndexOrALengthThatCannotBeSentFailsBeforeTheBus) {
  std::vector<uint8_t> big(i2c_max_message_bytes);
  EXPECT_FALSE(i2c_bus_devices.read(device(0x20), range(0x100, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(i2c_bus_devices.write(device(0x20), range(0x100, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(
      i2c_bus_devices.read(device(0x21, 16), range(0x10000, 1), std::span(bytes).first(1)));
  // One index byte and 8192 of data would make 8193, one more than a message holds. With a 16-bit
  // index the most is 8190, so the read of 8191 below fails too.
  EXPECT_FALSE(i2c_bus_devices.write(device(0x20), range(0, 8192), big));
  EXPECT_FALSE(i2c_bus_devices.read(device(0x21, 16), range(0, 8191), std::span(big).first(8191)));
  EXPECT_TRUE(transactions().empty());
  // The highest 8-bit index and the longest length that goes with it, both exactly at their
  // limits.
  EXPECT_TRUE(i2c_bus_devices.read(device(0x20), range(0xFF, 8191), std::span(big).first(8191)));
}

TEST_F(I2cBusDevice, NoAcknowledgeOrNoBusFails) {
  EXPECT_FALSE(i2c_bus_devices.read(device(0x22), range(0, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(i2c_bus_devices.write(device(0x22), range(0, 1), std::span(bytes).first(1)));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W22:1 R22:1 nack", "W22:2 nack"}));
  i2c_target nowhere = device(0x20);
  nowhere.bus = "/no/such/i2c-bus";
  EXPECT_FALSE(i2c_bus_devices.read(nowhere, range(0, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(i2c_bus_devices.write(nowhere, range(0, 1), std::span(bytes).first(1)));
}

}  // namespace
