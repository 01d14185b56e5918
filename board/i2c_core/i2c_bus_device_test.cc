/*
 * Runs register reads and writes of i2c_bus_devices against a fake bus and compares three things:
 * the outcome as text, the bytes that arrived or the part's memory, and the transactions the bus
 * recorded. The fixtures set up the fake adapter first, then open a session on its path and make
 * the transfer through it. Plain I2C is tested case by case, with limits on message length,
 * refusals before the bus and missing devices; the SMBus paths share one parameterised test whose
 * table gives the adapter's abilities, the shape of the transfer and the expected result.
 */
#include "board/i2c_core/i2c_bus_device.h"

#include <gtest/gtest.h>

#include "board/test_support.h"
#include "tests/board_said.h"
#include "tests/fake_i2c_bus/fake_adapter_test.h"

namespace {

// One transfer of the devices on the bus at path, in a run of its own.
class I2cBusDeviceTransfers : public fake_adapter_test {
 protected:
  // The session lives for this one call, so a read limit learned in it is forgotten afterwards; a
  // test that needs the limit kept makes its own session. The transfer is taken by value, so that
  // setting its range leaves the caller's target as it was.
  board_outcome read(i2c_device_transfer transfer, const i2c_byte_range& range,
                     std::span<uint8_t> out, const std::string& path = fake_bus_path,
                     i2c_transfer_kind kind = i2c_transfer_kind::automatic) {
    i2c_bus_session bus(opener(path));
    transfer.range = range;
    return i2c_bus_devices(bus, kind).read(transfer, out);
  }
  board_outcome write(i2c_device_transfer transfer, const i2c_byte_range& range,
                      std::span<const uint8_t> data, const std::string& path = fake_bus_path,
                      i2c_transfer_kind kind = i2c_transfer_kind::automatic) {
    i2c_bus_session bus(opener(path));
    transfer.range = range;
    return i2c_bus_devices(bus, kind).write(transfer, data);
  }
};

class I2cBusDevice : public I2cBusDeviceTransfers {
 protected:
  // The two parts differ in index width: 0x20 takes one index byte, 0x21 takes two. Their memory
  // counts 0, 1, 2, ... and starts again after 0xFF, so a byte read tells the low byte of the
  // place it came from.
  void SetUp() override { fake_bus("device 0x20 256\ndevice 0x21 1024 index=16\n"); }

  // The data width keeps its default here; a test that needs 16-bit data in the transfer itself
  // builds the struct in full.
  static i2c_device_transfer device(uint8_t address, unsigned index_width = 8) {
    return {.address = address, .index_width = index_width};
  }
  // The result is dereferenced unchecked, so a test must give an index, count and width that
  // i2c_transfer_bytes accepts. The count is in items: 2 items of width 16 make a length of 4
  // bytes.
  static i2c_byte_range range(int32_t index, int32_t count, int32_t width = 8) {
    return *i2c_transfer_bytes(index, count, width);
  }
  // The filler 0xEE differs from the bytes the reads here expect, so it shows how far a read has
  // written.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0xEE);
};

TEST_F(I2cBusDevice, AReadSendsTheIndexThenReadsAfterARepeatedStart) {
  ASSERT_EQ(said(read(device(0x20), range(0x10, 4), std::span(bytes).first(4))), "done");
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0xEE, 0xEE, 0xEE, 0xEE}));
  // The value proves the order of the index bytes: sent low byte first, 0x0302 would reach
  // register 0x203, and the first byte would be 0x03 instead of 0x02.
  ASSERT_EQ(said(read(device(0x21, 16), range(0x0302, 2), std::span(bytes).first(2))), "done");
  EXPECT_EQ(bytes[0], 0x02);  // register 0x302 of a device counting 0, 1, 2, ...
  EXPECT_EQ(bytes[1], 0x03);
  // A line is one transaction, each part with its direction, address and byte count: "W21:2 R21:2
  // ok" is two index bytes written, then two bytes read after the repeated start.
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:1 R20:4 ok", "W21:2 R21:2 ok"}));
}

// With 16-bit data the index still counts registers: the device is sent
// index 3 and gives the 2 x 2 bytes from there.
TEST_F(I2cBusDevice, SixteenBitItemsStartAtTheRegisterIndex) {
  // Only the range is 16 bits wide here. On plain I2C the transfer's data width sets just the size
  // of the pieces, so it does not matter to a read that goes in one message.
  const i2c_byte_range items = range(3, 2, 16);
  ASSERT_EQ(items.length, 4u);
  ASSERT_EQ(said(read(device(0x20), items, std::span(bytes).first(4))), "done");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<uint8_t>{3, 4, 5, 6}));
  EXPECT_EQ(transactions(), std::vector<std::string>{"W20:1 R20:4 ok"});
}

// The counts include the index: 1 + 3 bytes for the 8-bit part, 2 + 3 for the 16-bit one. The
// first write starts at 0xFE, so its third byte goes past the end of the 256-byte part.
TEST_F(I2cBusDevice, AWriteIsOneMessageOfIndexAndData) {
  const std::vector<uint8_t> data{0xF0, 0xF1, 0xF2};
  ASSERT_EQ(said(write(device(0x20), range(0xFE, 3), data)), "done");
  ASSERT_EQ(said(write(device(0x21, 16), range(0x100, 3), data)), "done");
  std::vector<uint8_t> expected = counting_bytes(256);
  expected[0xFE] = 0xF0;
  expected[0xFF] = 0xF1;
  expected[0x00] = 0xF2;  // the device's own pointer wraps
  EXPECT_EQ(part_memory(0x20), expected);
  EXPECT_EQ(part_memory(0x21)[0x100], 0xF0);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:4 ok", "W21:5 ok"}));
}

// An adapter that takes reads of at most 4 bytes: a read is split into
// halving pieces of whole registers, each from its own index, and the piece
// that worked serves the rest of the run; a write stays one message, and its
// refusal is the adapter's.
TEST_F(I2cBusDevice, ALimitedAdapterReadsInPiecesAndWritesInOne) {
  // Both reads must share this session, because the limit found by the first is kept in it. The 8
  // bytes are refused before the wire and so leave no line, then go as 4 and 4. The second read
  // starts at 4: its 6 bytes go as 4 from register 0x302 and 2 from 0x302 + 4 / 2 = 0x304.
  fake_bus_with("max_read=4 max_write=4", "device 0x20 256\ndevice 0x21 1024 index=16\n");
  i2c_bus_session bus(opener());
  i2c_bus_devices devices(bus, i2c_transfer_kind::automatic);
  i2c_device_transfer eight = device(0x20);
  eight.range = range(0x10, 8);
  ASSERT_EQ(said(devices.read(eight, bytes)), "done");
  EXPECT_EQ(bytes, counting_bytes(8, 0x10));
  i2c_device_transfer wide = {.address = 0x21, .index_width = 16, .data_width = 16};
  wide.range = range(0x0302, 3, 16);
  std::vector<uint8_t> items(6);
  ASSERT_EQ(said(devices.read(wide, items)), "done");
  // Four data bytes and the index make 5, one more than max_write, and splitting the write is not
  // tried.
  eight.range = range(0x10, 4);
  EXPECT_EQ(said(devices.write(eight, std::span(bytes).first(4))),
            "/dev/i2c-250: transfer with 0x20 failed: Operation not supported");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W20:1 R20:4 ok", "W20:1 R20:4 ok",
                                                      "W21:2 R21:4 ok", "W21:2 R21:2 ok"}));
}

// 16-bit registers are halved in whole items; one register still refused
// fails with the adapter's line.
TEST_F(I2cBusDevice, SixteenBitRegistersArePiecesOfWholeItems) {
  // With max_read=3, half of 6 bytes would be 3, which cuts a register in two, so the pieces are 2
  // bytes and start at registers 0, 1 and 2. With max_read=1 even a single register is too long;
  // the refusal comes before anything is sent, which leaves the list of transactions empty.
  std::vector<uint8_t> items(6);
  const i2c_device_transfer wide = {.address = 0x21, .index_width = 16, .data_width = 16};
  fake_bus_with("max_read=3", "device 0x21 1024 index=16\n");
  EXPECT_EQ(said(read(wide, range(0, 3, 16), items)), "done");
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W21:2 R21:2 ok", "W21:2 R21:2 ok", "W21:2 R21:2 ok"}));
  fake_bus_with("max_read=1", "device 0x21 1024 index=16\n");
  EXPECT_EQ(said(read(wide, range(0, 3, 16), items)),
            "/dev/i2c-250: transfer with 0x21 failed: Operation not supported");
  EXPECT_EQ(transactions(), std::vector<std::string>{});
}

// An index must fit its width: 0x100 needs a ninth bit and 0x10000 a seventeenth. The index also
// counts towards the message: 8192 data bytes and one index byte are too many, and so are 8191 and
// two.
TEST_F(I2cBusDevice, AnIndexOrALengthThatCannotBeSentFailsBeforeTheBus) {
  std::vector<uint8_t> big(i2c_max_message_bytes);
  const std::string refused = "(silent: out of reach)";
  EXPECT_EQ(said(read(device(0x20), range(0x100, 1), std::span(bytes).first(1))), refused);
  EXPECT_EQ(said(write(device(0x20), range(0x100, 1), std::span(bytes).first(1))), refused);
  EXPECT_EQ(said(read(device(0x21, 16), range(0x10000, 1), std::span(bytes).first(1))), refused);
  EXPECT_EQ(said(write(device(0x20), range(0, 8192), big)), refused);
  EXPECT_EQ(said(read(device(0x21, 16), range(0, 8191), std::span(big).first(8191))), refused);
  EXPECT_TRUE(transactions().empty());
  // The largest length that passes with an 8-bit index, from the highest such index: 8191 + 1
  // bytes just fill the message. Only the starting index is checked against the width, so a read
  // may run on past register 0xFF.
  EXPECT_EQ(said(read(device(0x20), range(0xFF, 8191), std::span(big).first(8191))), "done");
}

// A missing part and a missing bus fail differently: the first is silent, but the bus did carry
// the transaction, recorded as "nack"; the second gives the line of the failed open, with the path
// in it.
TEST_F(I2cBusDevice, NoAcknowledgeOrNoBusFails) {
  EXPECT_EQ(said(read(device(0x22), range(0, 1), std::span(bytes).first(1))),
            "(silent: no answer)");
  EXPECT_EQ(said(write(device(0x22), range(0, 1), std::span(bytes).first(1))),
            "(silent: no answer)");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W22:1 R22:1 nack", "W22:2 nack"}));
  const std::string nowhere = "/no/such/i2c-bus";
  const std::string line = nowhere + ": cannot open: No such file or directory";
  EXPECT_EQ(said(read(device(0x20), range(0, 1), std::span(bytes).first(1), nowhere)), line);
  EXPECT_EQ(said(write(device(0x20), range(0, 1), std::span(bytes).first(1), nowhere)), line);
}

// A transfer of the I2C commands on an adapter that speaks only SMBus (or
// with i2c_transfers set to an SMBus kind): the calls on the wire, the bytes
// moved, or the line that says why not. Device 0x20 counts 0, 1, 2, ...
struct SmbusTransferCase {
  // Used as the printed form and as the last part of the test's name, so it has to be unique and
  // made of letters, digits or underscores.
  const char* name;
  // What the fake adapter can do; empty leaves it with plain I2C.
  std::string bus_options;
  i2c_transfer_kind kind;
  unsigned index_width;
  unsigned data_width;
  bool writing;
  int32_t index;
  // In items of data_width, not bytes: 20 items of 16 bits are 40 bytes.
  int32_t count;
  std::vector<std::string> lines;
  std::vector<uint8_t> bytes;  // read: what arrives; write: what is sent
  std::string said;            // "done", or the line that says why not
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes of the struct.
void PrintTo(const SmbusTransferCase& c, std::ostream* out) { *out << c.name; }

// Derives from the transfers and not from I2cBusDevice, whose SetUp would prepare a bus that each
// case replaces. WithParamInterface adds the parameter to a fixture that is a test already.
class I2cBusDeviceSmbus : public I2cBusDeviceTransfers,
                          public testing::WithParamInterface<SmbusTransferCase> {};

TEST_P(I2cBusDeviceSmbus, MovesWhatTheShapeAllows) {
  const SmbusTransferCase& c = GetParam();
  // The 8-bit part serves the 16-bit index cases as well, since those are refused before a message
  // is sent.
  fake_bus_with(c.bus_options, "device 0x20 256\n");
  const i2c_device_transfer target{
      .address = 0x20, .index_width = c.index_width, .data_width = c.data_width};
  const i2c_byte_range range =
      *i2c_transfer_bytes(c.index, c.count, static_cast<int32_t>(c.data_width));
  // A write sends the case's bytes, so their number must be count times the item size. A read gets
  // a buffer of the range's length.
  std::vector<uint8_t> bytes = c.writing ? c.bytes : std::vector<uint8_t>(range.length, 0xEE);
  const std::string outcome = said(c.writing ? write(target, range, bytes, fake_bus_path, c.kind)
                                             : read(target, range, bytes, fake_bus_path, c.kind));
  EXPECT_EQ(outcome, c.said);
  EXPECT_EQ(transactions(), c.lines);
  // After a failed read the buffer is not compared, so such a case may leave its bytes empty. The
  // outcome and the transactions are checked for failures as well, and an empty list there proves
  // that nothing was sent.
  if (outcome == "done" && !c.writing) {
    EXPECT_EQ(bytes, c.bytes);
  }
}

// Builds what a read of 16-bit registers returns here. The fake part advances one byte at a time
// but the index counts registers, so blocks overlap: the first gives 3 to 34, the second starts
// again at 3 + 32 / 2 = 19 and gives 19 to 26.
std::vector<uint8_t> joined_bytes(std::vector<uint8_t> first, const std::vector<uint8_t>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Asking for block calls by kind does not fall back: an adapter with only "byte data" calls fails
// with this line instead of reading byte by byte.
const std::string no_block_read = "/dev/i2c-250: the adapter cannot do SMBus I2C block read";

// A write's count on the wire includes the command, so three data bytes in a block are "W20:4" and
// one word is "W20:3". The word write takes 0xA0, 0xA1 as the word 0xA1A0, which goes out low byte
// first and so keeps the caller's order. In the word reads, registers 3 and 4 each return two
// bytes from their own index, hence 3, 4, 4, 5. The automatic kind chooses between block and byte
// calls by what the adapter has, while a set kind fails when its call is missing.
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
                          "done"},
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
      // Names the tests after their cases; by default GoogleTest would number them.
      return std::string(info.param.name);
    });

// The 40 bytes would take blocks of 32 and 8, but the first failure ends the loop over the pieces,
// so the second block is not sent and only one line is recorded.
TEST_F(I2cBusDevice, ADeviceThatDoesNotAnswerOverSmbusIsSilent) {
  fake_bus_with("smbus=byte-data,block", "");
  std::vector<uint8_t> got(40);
  EXPECT_EQ(said(read(device(0x22), range(0, 40), got)), "(silent: no answer)");
  EXPECT_EQ(transactions(), std::vector<std::string>{"W22:1 R22:32 nack"});
}

}  // namespace
