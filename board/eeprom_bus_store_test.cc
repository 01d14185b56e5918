/*
 * Runs eeprom_bus_store against a fake I2C bus and checks both the bytes left in the fake part and
 * the list of transactions it logged. A test describes the bus and its part, writes or reads
 * through a target that points there, then compares part_memory() and transactions(). In that log
 * "W50:9 ok" is a 9-byte write to address 0x50, and "W50:1 R50:256 ok" an index write joined to a
 * 256-byte read. The parameterized suite covers whole programming runs; the single tests cover
 * part pages, limits, failures and bus paths.
 */
#include "board/eeprom_bus_store.h"

#include <gtest/gtest.h>

#include <chrono>

#include "board/test_support.h"
#include "board/testing/fake_bus_test.h"

namespace {

const std::vector<uint8_t> erased(eeprom_size, 0xFF);

class EepromBusStore : public fake_bus_test {
 protected:
  static eeprom_target on_bus(const i2c_eeprom_part& part) {
    return {.board_directory = "/no/board", .bus = fake_bus_path, .part = part};
  }
  static std::vector<uint8_t> read(const eeprom_target& target, size_t length = eeprom_size) {
    // 0x5A differs from the erased 0xFF, so a byte that the store leaves unset shows up when the
    // result is compared.
    std::vector<uint8_t> bytes(length, 0x5A);
    EXPECT_TRUE(eeprom_bus_store.read(target, bytes));
    return bytes;
  }
};

// One model of part written with as many bytes as the board ever writes (or
// as it holds): the transactions a page, its polls, and the read-back.
struct ProgrammingCase {
  const char* model;
  i2c_eeprom_part part;
  size_t length;
  // length / part.page_size: 256 / 8 = 32 for the 24c02, 1024 / 16 = 64 for the 24c08.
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
  ASSERT_TRUE(eeprom_bus_store.write(on_bus(c.part), image));

  const std::vector<uint8_t> memory = part_memory(c.part.address);
  // ASSERT, because the offset c.length used below must lie within memory.
  ASSERT_EQ(memory.size(), c.part.size);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin()));
  // This matters for the 24c32: 1024 of its 4096 bytes are written and the other 3072 must stay
  // erased.
  EXPECT_TRUE(std::all_of(memory.begin() + static_cast<std::ptrdiff_t>(c.length), memory.end(),
                          [](uint8_t byte) { return byte == 0xFF; }));

  // The fake part stays busy for three polls after each page.
  const std::vector<std::string> lines = transactions();
  // A page travels behind its index: 8 + 1 = 9 bytes for the 24c02, 32 + 2 = 34 for the 24c32.
  std::string page_write = ":";
  page_write.append(std::to_string(c.part.page_size + c.part.index_width / 8)).append(" ok");
  EXPECT_EQ(count_transactions(lines, "W", page_write), c.pages);
  EXPECT_EQ(count_transactions(lines, "R", ":1 nack"), 3 * c.pages);
  EXPECT_EQ(count_transactions(lines, "R", ":1 ok"), c.pages);
  // A read-back starts with an index write and so counts as a W line too; without the page writes,
  // only the read-backs remain.
  EXPECT_EQ(count_transactions(lines, "W", "ok") - c.pages, c.verify_reads);
  // One write, three refused polls and one answered poll a page: 5 * 32 + 1 = 161 lines for the
  // 24c02.
  EXPECT_EQ(lines.size(), 5 * c.pages + c.verify_reads);
  // Each page is followed by its polls, and the read-back comes last.
  for (size_t page = 0; page < c.pages; ++page) {
    EXPECT_TRUE(lines[5 * page].ends_with(page_write)) << lines[5 * page];
    EXPECT_EQ(lines[5 * page + 4].substr(0, 1), "R");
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
  const eeprom_target target = on_bus({0x50, 8, 8, 256});
  // Known bytes in the whole part first, so that those from 172 on can be seen to survive the
  // shorter write.
  ASSERT_TRUE(eeprom_bus_store.write(target, counting_bytes(256)));
  const std::vector<uint8_t> image(172, 0xC3);
  ASSERT_TRUE(eeprom_bus_store.write(target, image));
  std::vector<uint8_t> expected = counting_bytes(256);
  std::fill(expected.begin(), expected.begin() + 172, uint8_t{0xC3});
  EXPECT_EQ(part_memory(0x50), expected);
  // 21 whole pages and 4 bytes at 0xA8; a poll after each; the read-back.
  const std::vector<std::string> lines = transactions();
  // With busy=0 the first poll is answered, so a page takes two lines: 64 + 1 for the full write
  // and 44 + 1 for the short one, 110 in all.
  ASSERT_EQ(lines.size(), 2 * 32 + 1 + 2 * 22 + 1);
  EXPECT_EQ(lines[lines.size() - 3], "W50:5 ok");
  EXPECT_EQ(lines.back(), "W50:1 R50:172 ok");
}

TEST_F(EepromBusStore, APartSmallerThanTheBufferReadsErasedBeyondItsEnd) {
  fake_bus("eeprom 0x50 24c02\n");
  const eeprom_target target = on_bus({0x50, 8, 8, 256});
  EXPECT_EQ(read(target), erased);
  EXPECT_EQ(read(target, 16), std::vector<uint8_t>(16, 0xFF));
  // The part is asked for no more than its 256 bytes; the store itself fills the rest of the
  // longer buffer with 0xFF.
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:1 R50:256 ok", "W50:1 R50:16 ok"}));
}

TEST_F(EepromBusStore, AWriteBeyondThePartFailsBeforeAnythingIsSent) {
  fake_bus("eeprom 0x50 24c02\n");
  EXPECT_FALSE(eeprom_bus_store.write(on_bus({0x50, 8, 8, 256}), counting_bytes(257)));
  EXPECT_TRUE(transactions().empty());
}

TEST_F(EepromBusStore, APartThatStaysBusyFailsAfterTheLastPoll) {
  fake_bus("eeprom 0x50 24c02 busy=forever\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(eeprom_bus_store.write(on_bus({0x50, 8, 8, 256}), counting_bytes(16)));
  const auto took = std::chrono::steady_clock::now() - start;
  std::vector<std::string> expected{"W50:9 ok"};
  // The 16 bytes make two pages of 8, but the second is not sent when the first is never answered.
  expected.insert(expected.end(), eeprom_bus_max_polls, "R50:1 nack");
  EXPECT_EQ(transactions(), expected);
  // Between n polls lie n - 1 waits, hence the lower bound.
  EXPECT_GE(took, (eeprom_bus_max_polls - 1) * eeprom_bus_poll_interval);
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST_F(EepromBusStore, AnAbsentPartFailsAtOnce) {
  fake_bus("");
  const eeprom_target target = on_bus({0x50, 8, 8, 256});
  EXPECT_FALSE(eeprom_bus_store.write(target, counting_bytes(16)));
  std::vector<uint8_t> bytes(eeprom_size);
  EXPECT_FALSE(eeprom_bus_store.read(target, bytes));
  // The refused page write ends the write: no poll and no read-back follow it.
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:9 nack", "W50:1 R50:256 nack"}));
}

// A part described with pages larger than its own: the write wraps inside
// the real page, and only the read-back tells.
TEST_F(EepromBusStore, TheReadBackCatchesBytesThatDidNotLand) {
  fake_bus("eeprom 0x50 24c02 busy=0\n");
  // Bytes 8 to 15 land over bytes 0 to 7 and cells 8 to 15 stay 0xFF, though the bus acknowledges
  // everything.
  EXPECT_FALSE(eeprom_bus_store.write(on_bus({0x50, 8, 16, 256}), counting_bytes(16)));
  EXPECT_EQ(transactions(), (std::vector<std::string>{"W50:17 ok", "R50:1 ok", "W50:1 R50:16 ok"}));
}

TEST_F(EepromBusStore, ReadsOfAMultiAddressPartGoThroughEachDeviceAddress) {
  fake_bus("eeprom 0x54 24c08\n");
  const eeprom_target target = on_bus({0x54, 8, 16, 1024});
  EXPECT_EQ(read(target), erased);
  EXPECT_EQ(read(target, 300).size(), 300u);
  // The second read takes 256 bytes from 0x54 and the last 44 from 0x55, and leaves 0x56 and 0x57
  // alone.
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"W54:1 R54:256 ok", "W55:1 R55:256 ok", "W56:1 R56:256 ok",
                                      "W57:1 R57:256 ok", "W54:1 R54:256 ok", "W55:1 R55:44 ok"}));
}

TEST_F(EepromBusStore, ABusThatCannotBeOpenedFailsSilently) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-251 denied\nbus /dev/i2c-252 smbus\n"
                                    "eeprom 0x50 24c02\n",
                                    ""),
            "");
  const temp_directory temp;
  std::vector<uint8_t> bytes(eeprom_size);
  testing::internal::CaptureStderr();
  // A path with no bus behind it, a bus that denies access and one set up as smbus: each must fail
  // without a line on stderr.
  for (const std::string& bus :
       {temp.file("i2c-7"), std::string("/dev/i2c-251"), std::string("/dev/i2c-252")}) {
    const eeprom_target target{.bus = bus, .part = {0x50, 8, 8, 256}};
    EXPECT_FALSE(eeprom_bus_store.read(target, bytes)) << bus;
    EXPECT_FALSE(eeprom_bus_store.write(target, bytes)) << bus;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(transactions().empty());
}

TEST_F(EepromBusStore, ARelativeBusIsTakenFromTheBoardDirectory) {
  const temp_directory temp;
  ASSERT_EQ(fake_i2c_bus::configure("bus " + temp.file("bus") + "\neeprom 0x50 24c02\n", ""), "");
  // "bus" joined to temp.path() gives the path configured above.
  const eeprom_target target{
      .board_directory = temp.path(), .bus = "bus", .part = {0x50, 8, 8, 256}};
  std::vector<uint8_t> bytes(4);
  EXPECT_TRUE(eeprom_bus_store.read(target, bytes));
  EXPECT_EQ(transactions().size(), 1u);
}

}  // namespace
