#include "board/linux_i2c/i2c_bus_device.h"

#include <gtest/gtest.h>

#include "board/backend/problem.h"
#include "board/linux_i2c/i2c_bus.h"
#include "board/test_support.h"
#include "tests/fake_i2c_bus/fake_bus_test.h"

namespace {

class I2cBusDevice : public fake_bus_test {
 protected:
  // 0x20 has 256 registers behind an 8-bit index and 0x21 has 1024 behind a 16-bit one, so the
  // same test can try an index above 0xFF on both. A test that needs another adapter sets the bus
  // up again in its body.
  void SetUp() override { fake_bus("device 0x20 256\ndevice 0x21 1024 index=16\n"); }

  static i2c_target device(uint8_t address, unsigned index_width = 8) {
    return {.board_directory = "/no/board",
            .address = address,
            .bus = fake_bus_path,
            .index_width = index_width};
  }
  static i2c_byte_range range(int32_t index, int32_t count, int32_t width = 8) {
    return *i2c_transfer_bytes(index, count, width);
  }
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);
};

TEST_F(I2cBusDevice, AReadSendsTheIndexThenReadsAfterARepeatedStart) {
  ASSERT_TRUE(i2c_bus_devices.read(device(0x20), range(0x10, 4), std::span(bytes).first(4)));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0xEE, 0xEE, 0xEE, 0xEE}));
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
  std::vector<uint8_t> expected = counting_bytes(256);
  expected[0xFE] = 0xF0;
  expected[0xFF] = 0xF1;
  expected[0x00] = 0xF2;  // the device's own pointer wraps
  EXPECT_EQ(part_memory(0x20), expected);
  EXPECT_EQ(part_memory(0x21)[0x100], 0xF0);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:4 ok", "W21:5 ok"}));
}

TEST_F(I2cBusDevice, AnIndexOrALengthThatCannotBeSentFailsBeforeTheBus) {
  std::vector<uint8_t> big(i2c_max_message_bytes);
  EXPECT_FALSE(i2c_bus_devices.read(device(0x20), range(0x100, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(i2c_bus_devices.write(device(0x20), range(0x100, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(
      i2c_bus_devices.read(device(0x21, 16), range(0x10000, 1), std::span(bytes).first(1)));
  EXPECT_FALSE(i2c_bus_devices.write(device(0x20), range(0, 8192), big));
  EXPECT_FALSE(i2c_bus_devices.read(device(0x21, 16), range(0, 8191), std::span(big).first(8191)));
  EXPECT_TRUE(transactions().empty());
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

// A transfer of the I2C commands on an adapter that speaks only SMBus (or
// with i2c_transfers set to an SMBus kind): the calls on the wire, the bytes
// moved, or the line that says why not. Device 0x20 counts 0, 1, 2, ...
struct SmbusTransferCase {
  const char* name;
  std::string bus_options;
  i2c_transfer_kind kind;
  unsigned index_width;
  unsigned data_width;
  bool writing;
  int32_t index;
  int32_t count;
  std::vector<std::string> lines;
  std::vector<uint8_t> bytes;  // read: what arrives; write: what is sent
  std::string noted;           // empty: the transfer is done
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages, where it would otherwise dump the object's raw bytes.
void PrintTo(const SmbusTransferCase& c, std::ostream* out) { *out << c.name; }

// Adds WithParamInterface rather than deriving from TestWithParam, which would bring in
// testing::Test a second time beside the one under fake_bus_test.
class I2cBusDeviceSmbus : public fake_bus_test,
                          public testing::WithParamInterface<SmbusTransferCase> {};

TEST_P(I2cBusDeviceSmbus, MovesWhatTheShapeAllows) {
  const SmbusTransferCase& c = GetParam();
  fake_bus_with(c.bus_options, "device 0x20 256\n");
  take_problem();
  const i2c_target target{.board_directory = "/no/board",
                          .address = 0x20,
                          .bus = fake_bus_path,
                          .index_width = c.index_width,
                          .transfers = c.kind,
                          .data_width = c.data_width};
  const i2c_byte_range range =
      *i2c_transfer_bytes(c.index, c.count, static_cast<int32_t>(c.data_width));
  std::vector<uint8_t> bytes = c.writing ? c.bytes : std::vector<uint8_t>(range.length, 0xEE);
  const bool done = c.writing ? i2c_bus_devices.write(target, range, bytes)
                              : i2c_bus_devices.read(target, range, bytes);
  EXPECT_EQ(done, c.noted.empty());
  EXPECT_EQ(take_problem().value_or(""), c.noted);
  EXPECT_EQ(transactions(), c.lines);
  if (done && !c.writing) {
    EXPECT_EQ(bytes, c.bytes);
  }
}

// Needed where the expected bytes are not one unbroken count. In BlockReadsOfWords the first block
// starts at register 3 and gives 3 to 34, and the second starts at register 19 and gives 19 to 26,
// because the simulated device holds one byte a register.
std::vector<uint8_t> joined_bytes(std::vector<uint8_t> first, const std::vector<uint8_t>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// With smbus-block set, a missing block read is an error and does not fall back to byte calls, as
// auto does in ByteDataReads.
const std::string no_block_read = "/dev/i2c-250: the adapter cannot do SMBus I2C block read";

INSTANTIATE_TEST_SUITE_P(
    Shapes, I2cBusDeviceSmbus,
    testing::Values(
        // auto reads with I2C block reads of 32 bytes, each sent its own index.
        SmbusTransferCase{"BlockReads",
                          "smbus=byte-data,block",
                          i2c_transfer_kind::automatic,
                          8,
                          8,
                          false,
                          0x10,
                          40,
                          {"W20:1 R20:32 ok", "W20:1 R20:8 ok"},
                          counting_bytes(40, 0x10),
                          ""},
        // 16-bit data: a block of 32 bytes is 16 registers, so the second
        // block starts at register 3 + 16.
        SmbusTransferCase{"BlockReadsOfWords",
                          "smbus=block",
                          i2c_transfer_kind::smbus_block,
                          8,
                          16,
                          false,
                          3,
                          20,
                          {"W20:1 R20:32 ok", "W20:1 R20:8 ok"},
                          joined_bytes(counting_bytes(32, 3), counting_bytes(8, 19)),
                          ""},
        // Without block reads, "read byte data" a register.
        SmbusTransferCase{"ByteDataReads",
                          "smbus=byte-data",
                          i2c_transfer_kind::automatic,
                          8,
                          8,
                          false,
                          0x10,
                          3,
                          {"W20:1 R20:1 ok", "W20:1 R20:1 ok", "W20:1 R20:1 ok"},
                          counting_bytes(3, 0x10),
                          ""},
        // "read word data" a 16-bit register, its bytes as they come.
        SmbusTransferCase{"WordDataReads",
                          "smbus=word-data",
                          i2c_transfer_kind::smbus_byte,
                          8,
                          16,
                          false,
                          3,
                          2,
                          {"W20:1 R20:2 ok", "W20:1 R20:2 ok"},
                          {3, 4, 4, 5},
                          ""},
        SmbusTransferCase{"BlockWrite",
                          "smbus=block",
                          i2c_transfer_kind::smbus_block,
                          8,
                          8,
                          true,
                          0xF0,
                          3,
                          {"W20:4 ok"},
                          {0xA0, 0xA1, 0xA2},
                          ""},
        SmbusTransferCase{"ByteDataWrites",
                          "smbus=byte-data",
                          i2c_transfer_kind::smbus_byte,
                          8,
                          8,
                          true,
                          0x10,
                          2,
                          {"W20:2 ok", "W20:2 ok"},
                          {0xA0, 0xA1},
                          ""},
        SmbusTransferCase{"WordDataWrite",
                          "smbus=word-data",
                          i2c_transfer_kind::smbus_byte,
                          8,
                          16,
                          true,
                          5,
                          1,
                          {"W20:3 ok"},
                          {0xA0, 0xA1},
                          ""},
        // Plain I2C where the adapter has it, unless an SMBus kind is set.
        SmbusTransferCase{"PlainWhereItCan",
                          "",
                          i2c_transfer_kind::automatic,
                          8,
                          8,
                          false,
                          0x10,
                          3,
                          {"W20:1 R20:3 ok"},
                          counting_bytes(3, 0x10),
                          ""},
        SmbusTransferCase{"SmbusWhereSet",
                          "",
                          i2c_transfer_kind::smbus_byte,
                          8,
                          8,
                          false,
                          0x10,
                          1,
                          {"W20:1 R20:1 ok"},
                          counting_bytes(1, 0x10),
                          ""},
        // What SMBus cannot carry.
        SmbusTransferCase{"AutoDoesNotWrite",
                          "smbus=byte-data,block",
                          i2c_transfer_kind::automatic,
                          8,
                          8,
                          true,
                          0,
                          1,
                          {},
                          {0xA0},
                          "/dev/i2c-250: an adapter without plain I2C is written only with "
                          "i2c_transfers=smbus-block or smbus-byte in board.txt"},
        SmbusTransferCase{"SixteenBitIndexOnSmbusOnly",
                          "smbus=byte-data,block",
                          i2c_transfer_kind::automatic,
                          16,
                          8,
                          false,
                          0,
                          1,
                          {},
                          {},
                          "/dev/i2c-250: the adapter cannot do plain I2C transfers"},
        SmbusTransferCase{"SixteenBitIndexWithSmbusSet",
                          "",
                          i2c_transfer_kind::smbus_block,
                          16,
                          8,
                          true,
                          0,
                          1,
                          {},
                          {0xA0},
                          "/dev/i2c-250: SMBus calls cannot send a 16-bit register index"},
        SmbusTransferCase{"MissingBlockRead",
                          "smbus=byte-data",
                          i2c_transfer_kind::smbus_block,
                          8,
                          8,
                          false,
                          0,
                          1,
                          {},
                          {},
                          no_block_read},
        SmbusTransferCase{"MissingWordData",
                          "smbus=byte-data,block",
                          i2c_transfer_kind::smbus_byte,
                          8,
                          16,
                          false,
                          0,
                          1,
                          {},
                          {},
                          "/dev/i2c-250: the adapter cannot do SMBus read word data"}),
    [](const testing::TestParamInfo<SmbusTransferCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(I2cBusDevice, ADeviceThatDoesNotAnswerOverSmbusNotesNothing) {
  fake_bus_with("smbus=byte-data,block", "");
  take_problem();
  std::vector<uint8_t> got(40);
  EXPECT_FALSE(i2c_bus_devices.read(device(0x22), range(0, 40), got));
  EXPECT_EQ(take_problem(), std::nullopt);
  EXPECT_EQ(transactions(), std::vector<std::string>{"W22:1 R22:32 nack"});
}

}  // namespace
