#include "board/i2c_core/eeprom_bus_store.h"

#include <gtest/gtest.h>

#include <chrono>

#include "board/i2c_core/eeprom_write_cycle_wait.h"
#include "board/kxdll.h"
#include "board/test_support.h"
#include "tests/board_said.h"
#include "tests/fake_i2c_bus/fake_adapter_test.h"

namespace {

const std::vector<uint8_t> erased(KX_EEPROM_SIZE, 0xFF);

// A part on a bus of its own run.
struct bus_eeprom {
  bus_eeprom(i2c_adapter_opener open, const i2c_eeprom_part& part, i2c_transfer_kind kind)
      : bus(std::move(open)), eeprom(bus, part, kind) {}
  i2c_bus_session bus;
  eeprom_on_bus eeprom;
};

class EepromBusStore : public fake_adapter_test {
 protected:
  bus_eeprom on_bus(const i2c_eeprom_part& part,
                    i2c_transfer_kind transfers = i2c_transfer_kind::automatic) {
    return {opener(), part, transfers};
  }
  static std::vector<uint8_t> read(bus_eeprom&& target, size_t length = KX_EEPROM_SIZE) {
    std::vector<uint8_t> bytes(length, 0x5A);
    EXPECT_EQ(said(target.eeprom.read(bytes)), "done");
    return bytes;
  }
  static std::vector<uint8_t> read(bus_eeprom& target, size_t length = KX_EEPROM_SIZE) {
    return read(std::move(target), length);
  }
};

// One model of part written with as many bytes as the board ever writes (or
// as it holds): the transactions a page, its polls, and the read-back.
struct ProgrammingCase {
  const char* model;
  i2c_eeprom_part part;
  size_t length;
  size_t pages;
  size_t verify_reads;  // one sequential read per device address
};

void PrintTo(const ProgrammingCase& c, std::ostream* out) { *out << c.model; }

class EepromBusProgramming : public EepromBusStore,
                             public testing::WithParamInterface<ProgrammingCase> {};

TEST_P(EepromBusProgramming, PagesThenPollsThenOneReadBackPerDeviceAddress) {
  const ProgrammingCase& c = GetParam();
  fake_bus(std::string("eeprom ") + std::to_string(c.part.address) + " " + c.model + "\n");
  const std::vector<uint8_t> image = counting_bytes(c.length, 0x21);
  ASSERT_EQ(said(on_bus(c.part).eeprom.write(image)), "done");

  const std::vector<uint8_t> memory = part_memory(c.part.address);
  ASSERT_EQ(memory.size(), c.part.size);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
  EXPECT_TRUE(std::all_of(memory.begin() + static_cast<std::ptrdiff_t>(c.length), memory.end(),
                          [](uint8_t byte) { return byte == 0xFF; }));

  // The fake part refuses three attempts after each page: the next page's
  // write, or the read-back, is tried again until the part takes it.
  const std::vector<std::string> lines = transactions();
  std::string page_write = ":";
  page_write.append(std::to_string(c.part.page_size + c.part.index_width / 8));
  EXPECT_EQ(count_transactions(lines, "W", page_write + " ok"), c.pages);
  EXPECT_EQ(count_transactions(lines, "W", " nack"), 3 * c.pages);
  EXPECT_EQ(lines.size(), 4 * c.pages + c.verify_reads);
  for (size_t page = 0; page < c.pages; ++page) {
    const size_t at = page == 0 ? 0 : 4 * page - 3;  // the first page is taken at once
    EXPECT_TRUE(lines[at].ends_with(page_write + (page == 0 ? " ok" : " nack"))) << lines[at];
    EXPECT_TRUE(lines[4 * page].ends_with(page_write + " ok")) << lines[4 * page];
  }
  const size_t read_back = 4 * c.pages - 3;
  for (size_t line = read_back; line < lines.size(); ++line) {
    EXPECT_NE(lines[line].find(" R"), std::string::npos) << lines[line];
    EXPECT_TRUE(lines[line].ends_with(line < read_back + 3 ? " nack" : " ok")) << lines[line];
  }

  EXPECT_TRUE(std::equal(image.begin(), image.end(), read(on_bus(c.part)).begin()));
}

INSTANTIATE_TEST_SUITE_P(Parts, EepromBusProgramming,
                         testing::Values(ProgrammingCase{"24c02", {0x50, 8, 8, 256}, 256, 32, 1},
                                         ProgrammingCase{"24c08", {0x54, 8, 16, 1024}, 1024, 64, 4},
                                         ProgrammingCase{
                                             "24c32", {0x50, 16, 32, 4096}, 1024, 32, 1}),
                         [](const testing::TestParamInfo<ProgrammingCase>& info) {
                           return std::string(info.param.model);
                         });

TEST_F(EepromBusStore, AShortWriteEndsWithAPartPageAndKeepsTheRest) {
  fake_bus("eeprom 0x50 24c02 busy=0\n");
  bus_eeprom target = on_bus({0x50, 8, 8, 256});
  ASSERT_EQ(said(target.eeprom.write(counting_bytes(256))), "done");
  const std::vector<uint8_t> image(172, 0xC3);
  ASSERT_EQ(said(target.eeprom.write(image)), "done");
  std::vector<uint8_t> expected = counting_bytes(256);
  std::fill(expected.begin(), expected.begin() + 172, uint8_t{0xC3});
  EXPECT_EQ(part_memory(0x50), expected);
  // 21 whole pages and 4 bytes at 0xA8; the read-back.
  const std::vector<std::string> lines = transactions();
  ASSERT_EQ(lines.size(), 32 + 1 + 22 + 1);
  EXPECT_EQ(lines[lines.size() - 2], "W50:5 ok");
  EXPECT_EQ(lines.back(), "W50:1 R50:172 ok");
}

TEST_F(EepromBusStore, APartSmallerThanTheBufferReadsErasedBeyondItsEnd) {
  fake_bus("eeprom 0x50 24c02\n");
  bus_eeprom target = on_bus({0x50, 8, 8, 256});
  EXPECT_EQ(read(target), erased);
  EXPECT_EQ(read(target, 16), std::vector<uint8_t>(16, 0xFF));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:1 R50:256 ok", "W50:1 R50:16 ok"}));
}

TEST_F(EepromBusStore, AWriteBeyondThePartFailsBeforeAnythingIsSent) {
  fake_bus("eeprom 0x50 24c02\n");
  EXPECT_EQ(said(on_bus({0x50, 8, 8, 256}).eeprom.write(counting_bytes(257))),
            "(silent: out of reach)");
  EXPECT_TRUE(transactions().empty());
}

// The next page is tried a pause apart until the deadline: the bus is free
// at least half the time, and the write fails in bounded time.
TEST_F(EepromBusStore, APartThatStaysBusyFailsAtTheDeadline) {
  fake_bus("eeprom 0x50 24c02 busy=forever\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(said(on_bus({0x50, 8, 8, 256}).eeprom.write(counting_bytes(16))),
            "/dev/i2c-250: no answer from 0x50 for 25 ms after a write");
  const auto took = std::chrono::steady_clock::now() - start;
  const std::vector<std::string> lines = transactions();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "W50:9 ok");
  EXPECT_EQ(count_transactions(lines, "W50:9 nack", ""), lines.size() - 1);
  EXPECT_LE(lines.size() - 1,
            static_cast<size_t>(eeprom_bus_write_deadline / eeprom_bus_poll_pause) + 1);
  EXPECT_GE(took, eeprom_bus_write_deadline);
  EXPECT_LT(took, std::chrono::seconds(1));
}

// A part takes as long for each page: after a few pages the write that
// follows one is taken at the first attempt or nearly.
TEST_F(EepromBusStore, TheWaitLearnsThePartsWriteCycle) {
  fake_bus("eeprom 0x50 24c02 busy_us=2000\n");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(said(on_bus({0x50, 8, 8, 256}).eeprom.write(counting_bytes(256))), "done");
  const auto took = std::chrono::steady_clock::now() - start;
  // Polling a pause apart would be refused some ten times a page.
  EXPECT_LE(count_transactions(transactions(), "W", " nack"), 3u * 32);
  EXPECT_GE(took, 32 * std::chrono::microseconds(2000));
}

TEST_F(EepromBusStore, AnAbsentPartFailsAtOnce) {
  fake_bus("");
  bus_eeprom target = on_bus({0x50, 8, 8, 256});
  EXPECT_EQ(said(target.eeprom.write(counting_bytes(16))), "/dev/i2c-250: no answer from 0x50");
  std::vector<uint8_t> bytes(KX_EEPROM_SIZE);
  EXPECT_EQ(said(target.eeprom.read(bytes)), "/dev/i2c-250: no answer from 0x50");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:9 nack", "W50:1 R50:256 nack"}));
}

// Unplugged after its second page: nothing is tried again, and the line
// says what that may have left.
TEST_F(EepromBusStore, AnAdapterGoneOnTheWayLeavesThePartMaybePartlyWritten) {
  ASSERT_EQ(adapters.configure("bus /b\neeprom 0x50 24c02 busy=0\n"), "");
  adapters.unplug_after("/b", 2);
  bus_eeprom target(opener("/b"), {0x50, 8, 8, 256}, i2c_transfer_kind::automatic);
  EXPECT_EQ(said(target.eeprom.write(counting_bytes(32))),
            "/b: transfer with 0x50 failed: No such device; the EEPROM may now be partly written");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:9 ok", "W50:9 ok"}));
  EXPECT_EQ(adapters.opens(), 1u);
}

// An adapter that sends the read of a write then a read even when the part
// refused its address: the read-back waits for the part with single reads.
TEST_F(EepromBusStore, APartIsPolledWithReadsWhereAWriteThenAReadWouldNotTell) {
  fake_bus_with("halves", "eeprom 0x50 24c02 busy=2\n");
  bus_eeprom target = on_bus({0x50, 8, 8, 256});
  ASSERT_EQ(said(target.eeprom.write(counting_bytes(8, 0x60))), "done");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:9 ok", "R50:1 nack", "R50:1 nack",
                                                      "R50:1 ok", "W50:1 ok", "R50:8 ok"}));
  EXPECT_EQ(read(target, 8), counting_bytes(8, 0x60));
}

// A part described with pages larger than its own: the write wraps inside
// the real page, and only the read-back tells.
TEST_F(EepromBusStore, TheReadBackCatchesBytesThatDidNotLand) {
  fake_bus("eeprom 0x50 24c02 busy=0\n");
  EXPECT_EQ(said(on_bus({0x50, 8, 16, 256}).eeprom.write(counting_bytes(16))),
            "/dev/i2c-250: 0x50 reads back other bytes than were written from offset 0x00: "
            "wrote 0x00, read 0x08; 16 of 16 bytes differ");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:17 ok", "W50:1 R50:16 ok"}));
}

TEST_F(EepromBusStore, ReadsOfAMultiAddressPartGoThroughEachDeviceAddress) {
  fake_bus("eeprom 0x54 24c08\n");
  bus_eeprom target = on_bus({0x54, 8, 16, 1024});
  EXPECT_EQ(read(target), erased);
  EXPECT_EQ(read(target, 300).size(), 300u);
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W54:1 R54:256 ok", "W55:1 R55:256 ok", "W56:1 R56:256 ok",
                                      "W57:1 R57:256 ok", "W54:1 R54:256 ok", "W55:1 R55:44 ok"}));
}

TEST_F(EepromBusStore, ABusThatCannotBeOpenedSaysWhyAndPrintsNothing) {
  ASSERT_EQ(adapters.configure("bus /dev/i2c-251 denied\n"), "");
  std::vector<uint8_t> bytes(KX_EEPROM_SIZE);
  const struct {
    std::string bus;
    std::string line;
  } cases[] = {
      {"/dev/i2c-7", "/dev/i2c-7: cannot open: No such file or directory"},
      {"/dev/i2c-251", "/dev/i2c-251: cannot open: Permission denied"},
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    bus_eeprom target(opener(c.bus), {0x50, 8, 8, 256}, i2c_transfer_kind::automatic);
    EXPECT_EQ(said(target.eeprom.read(bytes)), c.line);
    EXPECT_EQ(said(target.eeprom.write(std::span(bytes).first(16))), c.line);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(transactions().empty());
}

// The same lines count times.
std::vector<std::string> repeated(size_t count, std::vector<std::string> lines) {
  std::vector<std::string> all;
  for (size_t i = 0; i < count; ++i) {
    all.insert(all.end(), lines.begin(), lines.end());
  }
  return all;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Ten bytes written through the SMBus calls of one kind, the part refusing
// one attempt after each write cycle: the calls on the wire, in order.
struct SmbusWriteCase {
  const char* name;
  std::string bus_options;
  std::string part_line;
  i2c_eeprom_part part;
  i2c_transfer_kind kind;
  std::vector<std::string> lines;
};

void PrintTo(const SmbusWriteCase& c, std::ostream* out) { *out << c.name; }

class EepromBusSmbusWrite : public EepromBusStore,
                            public testing::WithParamInterface<SmbusWriteCase> {};

TEST_P(EepromBusSmbusWrite, TheCallsOfItsKind) {
  const SmbusWriteCase& c = GetParam();
  fake_bus_with(c.bus_options, c.part_line);
  const std::vector<uint8_t> image = counting_bytes(10, 0x40);
  ASSERT_EQ(said(on_bus(c.part, c.kind).eeprom.write(image)), "done");
  EXPECT_EQ(transactions(), c.lines);
  const std::vector<uint8_t> memory = part_memory(0x50);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
  EXPECT_EQ(memory[10], 0xFF);
}

// The call refused once while the part programs, then taken.
std::vector<std::string> after_a_cycle(const std::string& call) {
  return {call + " nack", call + " ok"};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EepromBusSmbusWrite,
    testing::Values(
        // A page of 8 in one I2C block write, the two bytes of the next in
        // another; the read-back an I2C block read.
        SmbusWriteCase{
            "Block8",
            "smbus=byte,block",
            "eeprom 0x50 24c02 busy=1\n",
            {0x50, 8, 8, 256},
            i2c_transfer_kind::smbus_block,
            joined({{"W50:9 ok"}, after_a_cycle("W50:3"), after_a_cycle("W50:1 R50:10")})},
        // One "write byte data" a byte; the read-back "write byte" then
        // "read byte"s.
        SmbusWriteCase{"Byte8",
                       "smbus=byte,byte-data",
                       "eeprom 0x50 24c02 busy=1\n",
                       {0x50, 8, 8, 256},
                       i2c_transfer_kind::smbus_byte,
                       joined({{"W50:2 ok"},
                               repeated(9, after_a_cycle("W50:2")),
                               after_a_cycle("W50:1"),
                               repeated(10, {"R50:1 ok"})})},
        // The command is the high address byte, the low one goes first in
        // the block; the read-back "write byte data" then "read byte"s.
        SmbusWriteCase{"Block16",
                       "smbus=byte,byte-data,block",
                       "eeprom 0x50 24c32 busy=1\n",
                       {0x50, 16, 32, 4096},
                       i2c_transfer_kind::smbus_block,
                       joined({{"W50:12 ok"}, after_a_cycle("W50:2"), repeated(10, {"R50:1 ok"})})},
        // One "write word data" a byte: command, low address byte, data.
        SmbusWriteCase{"Byte16",
                       "smbus=byte,byte-data,word-data",
                       "eeprom 0x50 24c32 busy=1\n",
                       {0x50, 16, 32, 4096},
                       i2c_transfer_kind::smbus_byte,
                       joined({{"W50:3 ok"},
                               repeated(9, after_a_cycle("W50:3")),
                               after_a_cycle("W50:2"),
                               repeated(10, {"R50:1 ok"})})}),
    [](const testing::TestParamInfo<SmbusWriteCase>& info) {
      return std::string(info.param.name);
    });

// A whole image through each kind of SMBus calls on each part: no page is
// crossed (the part would wrap it), and the image reads back.
struct SmbusImageCase {
  const char* model;
  i2c_eeprom_part part;
  i2c_transfer_kind kind;
};

class EepromBusSmbusImage : public EepromBusStore,
                            public testing::WithParamInterface<SmbusImageCase> {};

TEST_P(EepromBusSmbusImage, ProgramsAndReadsBack) {
  const SmbusImageCase& c = GetParam();
  fake_bus_with("smbus=quick,byte,byte-data,word-data,block",
                std::string("eeprom 0x50 ") + c.model + " busy=0\n");
  const std::vector<uint8_t> image =
      counting_bytes(std::min<size_t>(c.part.size, KX_EEPROM_SIZE), 0x33);
  ASSERT_EQ(said(on_bus(c.part, c.kind).eeprom.write(image)), "done");
  for (uint8_t device = 0x50; device < 0x50 + i2c_eeprom_device_addresses(c.part); ++device) {
    const std::vector<uint8_t> memory = part_memory(device);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin())) << int{device};
  }
  std::vector<uint8_t> bytes(KX_EEPROM_SIZE);
  ASSERT_EQ(said(on_bus(c.part).eeprom.read(bytes)), "done");
  EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, EepromBusSmbusImage,
    testing::Values(SmbusImageCase{"24c02", {0x50, 8, 8, 256}, i2c_transfer_kind::smbus_block},
                    SmbusImageCase{"24c02", {0x50, 8, 8, 256}, i2c_transfer_kind::smbus_byte},
                    SmbusImageCase{"24c08", {0x50, 8, 16, 1024}, i2c_transfer_kind::smbus_block},
                    SmbusImageCase{"24c08", {0x50, 8, 16, 1024}, i2c_transfer_kind::smbus_byte},
                    SmbusImageCase{"24c32", {0x50, 16, 32, 4096}, i2c_transfer_kind::smbus_block},
                    SmbusImageCase{"24c32", {0x50, 16, 32, 4096}, i2c_transfer_kind::smbus_byte}));

// What cannot be done with the calls an adapter reports fails before
// anything is sent, with the line that says what is missing.
struct RefusalCase {
  const char* name;
  std::string bus_options;
  i2c_eeprom_part part;
  i2c_transfer_kind kind;
  bool writing;
  std::string line;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class EepromBusRefusal : public EepromBusStore, public testing::WithParamInterface<RefusalCase> {};

TEST_P(EepromBusRefusal, SaysWhatIsMissing) {
  const RefusalCase& c = GetParam();
  fake_bus_with(c.bus_options, "eeprom 0x50 24c32\n");
  std::vector<uint8_t> bytes(16);
  bus_eeprom target = on_bus(c.part, c.kind);
  EXPECT_EQ(said(c.writing ? target.eeprom.write(bytes) : target.eeprom.read(bytes)),
            "/dev/i2c-250: " + c.line);
  EXPECT_TRUE(transactions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, EepromBusRefusal,
    testing::Values(RefusalCase{"AutoDoesNotWriteOnSmbus",
                                "smbus=quick,byte,byte-data,word-data,block",
                                {0x50, 16, 32, 4096},
                                i2c_transfer_kind::automatic,
                                true,
                                "an adapter without plain I2C is written only with "
                                "i2c_transfers=smbus-block or smbus-byte in board.txt"},
                    RefusalCase{"PlainI2cOnSmbus",
                                "smbus=byte",
                                {0x50, 16, 32, 4096},
                                i2c_transfer_kind::i2c,
                                false,
                                "the adapter cannot do plain I2C transfers"},
                    RefusalCase{"NoBlockWrite",
                                "smbus=byte,byte-data,block-read",
                                {0x50, 8, 8, 256},
                                i2c_transfer_kind::smbus_block,
                                true,
                                "the adapter cannot do SMBus I2C block write"},
                    RefusalCase{"NoWordWrite",
                                "smbus=quick,byte,byte-data",
                                {0x50, 16, 32, 4096},
                                i2c_transfer_kind::smbus_byte,
                                true,
                                "the adapter cannot do SMBus write word data"},
                    RefusalCase{"NoAddressSetting",
                                "smbus=byte",
                                {0x50, 16, 32, 4096},
                                i2c_transfer_kind::automatic,
                                false,
                                "the adapter cannot do SMBus write byte data"},
                    RefusalCase{"NoBlockRead",
                                "smbus=byte,byte-data,block-write",
                                {0x50, 8, 8, 256},
                                i2c_transfer_kind::smbus_block,
                                false,
                                "the adapter cannot do SMBus I2C block read"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// auto reads an SMBus-only adapter with the best calls it reports.
TEST_F(EepromBusStore, AutoReadsWithTheBestSmbusCalls) {
  fake_bus_with("smbus=byte,block-read", "eeprom 0x50 24c02\n");
  std::vector<uint8_t> bytes(40);
  ASSERT_EQ(said(on_bus({0x50, 8, 8, 256}).eeprom.read(bytes)), "done");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:1 R50:32 ok", "W50:1 R50:8 ok"}));
  fake_bus_with("smbus=byte", "eeprom 0x50 24c02\n");
  ASSERT_EQ(said(on_bus({0x50, 8, 8, 256}).eeprom.read(std::span(bytes).first(2))), "done");
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:1 ok", "R50:1 ok", "R50:1 ok"}));
}

// Both kinds of part on an adapter that takes messages of at most 32 bytes:
// the refused reads and page writes are done again in halving pieces, which
// then serve the rest of the run, and the parts hold the image.
struct LimitedCase {
  const char* model;
  i2c_eeprom_part part;
  const char* write_message;  // ":17": the length of every write message
  size_t kept_write;          // data bytes a write message
};

void PrintTo(const LimitedCase& c, std::ostream* out) { *out << c.model; }

class EepromOnALimitedAdapter : public EepromBusStore,
                                public testing::WithParamInterface<LimitedCase> {};

// The write messages of lines, and the reads; each read a piece of 32 bytes.
size_t writes_checked(const std::vector<std::string>& lines, std::string_view write_message) {
  size_t writes = 0;
  for (const std::string& line : lines) {
    if (line.find(" R") == std::string::npos) {
      EXPECT_TRUE(line.ends_with(std::string(write_message) + " ok")) << line;
      ++writes;
    } else {
      EXPECT_TRUE(line.ends_with(":32 ok")) << line;
    }
  }
  return writes;
}

TEST_P(EepromOnALimitedAdapter, MovesThePartsBytesInPiecesItTakes) {
  const LimitedCase& c = GetParam();
  fake_bus_with(
      "max_read=32 max_write=32",
      std::string("eeprom ") + std::to_string(c.part.address) + " " + c.model + " busy=0\n");
  const std::vector<uint8_t> image = counting_bytes(KX_EEPROM_SIZE, 0x21);
  bus_eeprom target = on_bus(c.part);
  ASSERT_EQ(said(target.eeprom.write(image)), "done");
  EXPECT_EQ(target.bus.limits().read, 32u);
  EXPECT_EQ(target.bus.limits().write, c.kept_write);
  const std::vector<uint8_t> memory = part_memory(c.part.address);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
  const size_t reads = KX_EEPROM_SIZE / 32;
  const std::vector<std::string> lines = transactions();
  const size_t writes = writes_checked(lines, c.write_message);
  EXPECT_EQ(writes, KX_EEPROM_SIZE / std::min(c.part.page_size, c.kept_write));
  EXPECT_EQ(lines.size(), writes + reads);
  // A later operation of the run starts with the pieces that worked.
  EXPECT_EQ(read(target), image);
  const std::vector<std::string> after = transactions();
  EXPECT_EQ(after.size(), lines.size() + reads);
  EXPECT_EQ(writes_checked(after, c.write_message), writes);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, EepromOnALimitedAdapter,
    testing::Values(
        // 16-byte pages fit a 17-byte message; reads of 256 bytes do not.
        LimitedCase{"24c08", {0x54, 8, 16, 1024}, ":17", i2c_max_message_bytes},
        // A 32-byte page is a 34-byte message: halved, 16 data bytes a message.
        LimitedCase{"24c32", {0x50, 16, 32, 4096}, ":18", 16}),
    [](const testing::TestParamInfo<LimitedCase>& info) { return std::string(info.param.model); });

// The _io_limit setting caps the messages on an adapter that never refuses,
// and leaves the run's kept pieces alone.
TEST_F(EepromBusStore, TheIoLimitCapsEveryMessage) {
  fake_bus("eeprom 0x50 24c32 busy=0\n");
  bus_eeprom target =
      on_bus({.address = 0x50, .index_width = 16, .page_size = 32, .size = 4096, .io_limit = 12});
  const std::vector<uint8_t> image = counting_bytes(40);
  ASSERT_EQ(said(target.eeprom.write(image)), "done");
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W50:14 ok", "W50:14 ok", "W50:10 ok", "W50:10 ok",
                                      "W50:2 R50:12 ok", "W50:2 R50:12 ok", "W50:2 R50:12 ok",
                                      "W50:2 R50:4 ok"}));
  EXPECT_EQ(target.bus.limits().read, i2c_max_message_bytes);
  EXPECT_EQ(target.bus.limits().write, i2c_max_message_bytes);
}

// A piece of one byte still refused fails with the adapter's line, and
// nothing reached the part.
TEST_F(EepromBusStore, AByteTheAdapterStillRefusesFailsTheOperation) {
  fake_bus_with("max_write=2", "eeprom 0x50 24c32\n");
  EXPECT_EQ(said(on_bus({0x50, 16, 32, 4096}).eeprom.write(counting_bytes(8))),
            "/dev/i2c-250: transfer with 0x50 failed: Operation not supported");
  EXPECT_TRUE(transactions().empty());
  EXPECT_EQ(part_memory(0x50), std::vector<uint8_t>(4096, 0xFF));
}

}  // namespace
