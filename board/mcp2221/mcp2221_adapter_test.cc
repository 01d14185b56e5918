#include "board/mcp2221/mcp2221_adapter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "board/i2c_core/eeprom_bus_store.h"
#include "board/i2c_core/i2c_bus_device.h"
#include "board/test_support.h"
#include "tests/board_said.h"
#include "tests/fake_mcp2221/fake_mcp2221_exchange.h"

namespace {

constexpr std::chrono::milliseconds frame{1};
constexpr uint8_t eeprom_16 = 0x50;  // a 24C32: 16-bit addresses, 32-byte pages
constexpr uint8_t eeprom_8 = 0x54;   // a 24C08 at 0x54 to 0x57: 16-byte pages
constexpr uint8_t device = 0x68;     // 256 registers counting 0, 1, 2, ...
constexpr uint8_t absent = 0x60;

// The commands, as the bridge saw them.
using commands = std::vector<uint8_t>;

class Mcp2221Adapter : public testing::Test {
 protected:
  Mcp2221Adapter() {
    bridge.add_eeprom(eeprom_16, fake_eeprom_models.at("24c32"));
    bridge.add_eeprom(eeprom_8, fake_eeprom_models.at("24c08"));
    bridge.add_register_device(device, 8, counting_bytes(256));
  }

  // The bridge's adapter, opened as a run opens it.
  board_outcome open(std::unique_ptr<i2c_adapter>& adapter, uint32_t speed_hz = 100000) {
    auto hid = std::make_unique<fake_mcp2221_exchange>(bridge, frame);
    exchange = hid.get();
    ++opens;
    return open_mcp2221_adapter(std::move(hid), "mcp2221:KIT0001", speed_hz, adapter);
  }
  std::unique_ptr<i2c_adapter> opened() {
    std::unique_ptr<i2c_adapter> adapter;
    EXPECT_EQ(said(open(adapter)), "done");
    return adapter;
  }
  // The bus of a run on the bridge.
  i2c_bus_session session() {
    return i2c_bus_session([this](std::unique_ptr<i2c_adapter>& adapter) { return open(adapter); });
  }
  // The commands from the count'th exchange on.
  commands since(size_t count) const {
    return {bridge.commands().begin() + static_cast<long>(count), bridge.commands().end()};
  }
  // A read that nobody fetches: the engine holds it.
  void hold_a_read() {
    ASSERT_TRUE(bridge.exchange(std::vector<uint8_t>{0x91, 8, 0, device << 1}));
  }
  std::vector<uint8_t> memory(uint8_t address, size_t count) const {
    const std::vector<uint8_t>& all = bridge.part_at(address)->memory();
    return {all.begin(), all.begin() + static_cast<long>(count)};
  }

  fake_mcp2221 bridge{"KIT0001", frame};
  fake_mcp2221_exchange* exchange = nullptr;
  int opens = 0;
};

// Each run sets the clock, in one exchange.
TEST_F(Mcp2221Adapter, OpensWithTheClockSet) {
  const struct {
    uint32_t speed_hz;
    uint8_t divider;
  } cases[] = {{50000, 237}, {100000, 117}, {400000, 27}};
  for (const auto& c : cases) {
    const size_t before = bridge.exchanges();
    std::unique_ptr<i2c_adapter> adapter;
    ASSERT_EQ(said(open(adapter, c.speed_hz)), "done");
    EXPECT_EQ(bridge.clock_divider(), c.divider);
    EXPECT_EQ(since(before), commands{0x10});
    EXPECT_EQ(adapter->name(), "mcp2221:KIT0001");
  }
}

// A run killed in the middle of a read leaves the engine holding it.
TEST_F(Mcp2221Adapter, ATransferTheEngineStillHoldsIsCancelledOnceAtOpen) {
  hold_a_read();
  const size_t before = bridge.exchanges();
  std::unique_ptr<i2c_adapter> adapter;
  ASSERT_EQ(said(open(adapter, 400000)), "done");
  EXPECT_EQ(since(before), (commands{0x10, 0x10}));
  EXPECT_EQ(bridge.clock_divider(), 27);
}

TEST_F(Mcp2221Adapter, ABridgeThatDoesNotAnswerIsNotOpened) {
  bridge.unplug();
  std::unique_ptr<i2c_adapter> adapter;
  EXPECT_EQ(said(open(adapter)), "mcp2221:KIT0001: cannot open: the bridge does not answer");
  EXPECT_FALSE(adapter);
}

// The fewest exchanges: a page is its write and one status once its bytes
// are out; a read is its two commands and a get-data for each 60 bytes, asked
// for when they are off the wire.
struct EepromCase {
  const char* name;
  i2c_eeprom_part part;
};

void PrintTo(const EepromCase& c, std::ostream* out) { *out << c.name; }

class Mcp2221Eeprom : public Mcp2221Adapter, public testing::WithParamInterface<EepromCase> {};

TEST_P(Mcp2221Eeprom, WritesPageByPageAndReadsInPiecesOfSixty) {
  const i2c_eeprom_part& part = GetParam().part;
  const std::vector<uint8_t> image = counting_bytes(256, 0x31);
  i2c_bus_session bus = session();
  eeprom_on_bus eeprom(bus, part, i2c_transfer_kind::automatic);
  ASSERT_EQ(said(eeprom.write(image)), "done");
  EXPECT_EQ(memory(part.address, 256), image);
  // Every write is followed by one status, and by a cancel when the part
  // did not take it while it programmed: the page is its own poll, and goes
  // again.
  const commands wrote = since(1);
  const size_t pages = 256 / part.page_size;
  size_t writes = 0;
  size_t refused = 0;
  for (size_t i = 0; i < wrote.size() && wrote[i] == 0x90; ++writes) {
    EXPECT_EQ(wrote.at(i + 1), 0x10) << i;
    i += 2;
    if (i < wrote.size() && wrote[i] == 0x10) {
      ++refused;
      ++i;
    }
  }
  EXPECT_EQ(writes, pages + refused);
  EXPECT_LE(refused, pages);

  const size_t before = bridge.exchanges();
  std::vector<uint8_t> read(256);
  ASSERT_EQ(said(eeprom.read(read)), "done");
  EXPECT_EQ(read, image);
  EXPECT_EQ(since(before), (commands{0x94, 0x93, 0x40, 0x40, 0x40, 0x40, 0x40}));
  EXPECT_EQ(opens, 1);
}

INSTANTIATE_TEST_SUITE_P(Parts, Mcp2221Eeprom,
                         testing::Values(EepromCase{"24c32", {eeprom_16, 16, 32, 4096}},
                                         EepromCase{"24c08", {eeprom_8, 8, 16, 1024}}),
                         [](const testing::TestParamInfo<EepromCase>& info) {
                           return std::string(info.param.name);
                         });

// A write longer than a report goes in reports of 60, the address checked
// after the first; a long read comes in pieces of 60.
TEST_F(Mcp2221Adapter, DevicesTakeLongTransfersInReportsOfSixty) {
  i2c_bus_session bus = session();
  i2c_bus_devices devices(bus, i2c_transfer_kind::automatic);
  const std::vector<uint8_t> data = counting_bytes(100, 0x80);
  ASSERT_EQ(said(devices.write({device, *i2c_transfer_bytes(0, 100, 8), 8, 8}, data)), "done");
  EXPECT_EQ(memory(device, 100), data);
  EXPECT_EQ(since(1), (commands{0x90, 0x10, 0x90, 0x10}));
  const size_t before = bridge.exchanges();
  std::vector<uint8_t> out(150);
  ASSERT_EQ(said(devices.read({device, *i2c_transfer_bytes(0x10, 150, 8), 8, 8}, out)), "done");
  std::vector<uint8_t> registers = counting_bytes(256);
  std::copy(data.begin(), data.end(), registers.begin());
  EXPECT_EQ(out, std::vector<uint8_t>(registers.begin() + 0x10, registers.begin() + 0x10 + 150));
  EXPECT_EQ(since(before), (commands{0x94, 0x93, 0x40, 0x40, 0x40}));
}

// No answer is silent, as on every adapter, and what the engine may hold of
// it is cancelled: the refused transfer, or the read it started after a
// write without an answer.
TEST_F(Mcp2221Adapter, AnAddressWithoutAnAnswer) {
  const std::unique_ptr<i2c_adapter> adapter = opened();
  std::vector<uint8_t> byte(1);
  size_t before = bridge.exchanges();
  EXPECT_EQ(said(adapter->write(absent, byte)), "(silent: no answer)");
  EXPECT_EQ(since(before), (commands{0x90, 0x10, 0x10}));
  before = bridge.exchanges();
  EXPECT_EQ(said(adapter->write_then_read(absent, byte, byte)), "(silent: no answer)");
  EXPECT_EQ(since(before), (commands{0x94, 0x93, 0x10}));
  before = bridge.exchanges();
  EXPECT_EQ(said(adapter->read(absent, byte)), "(silent: no answer)");
  EXPECT_EQ(since(before), (commands{0x91, 0x40, 0x10}));
  EXPECT_EQ(said(adapter->read(device, byte)), "done");
}

// Something else holds the engine: asked again while what the adapter sent
// may still be on the wire (nothing here), then cancelled once.
TEST_F(Mcp2221Adapter, AnEngineBusyWithWhatItWasNotGivenIsCancelledOnce) {
  const std::unique_ptr<i2c_adapter> adapter = opened();
  hold_a_read();
  const size_t before = bridge.exchanges();
  const std::vector<uint8_t> bytes{0x00, 0x55};
  EXPECT_EQ(said(adapter->write(device, bytes)), "done");
  EXPECT_EQ(since(before), (commands{0x90, 0x10, 0x90, 0x10}));
  EXPECT_EQ(memory(device, 1), std::vector<uint8_t>{0x55});
}

// A transfer that takes the engine far longer than its bytes should is
// cancelled, and fails: here a clock set behind the adapter's back, eight
// times slower than the one it set.
TEST_F(Mcp2221Adapter, ATransferThatDoesNotEndInItsTimeIsCancelled) {
  std::unique_ptr<i2c_adapter> adapter;
  ASSERT_EQ(said(open(adapter, 400000)), "done");
  ASSERT_TRUE(bridge.exchange(std::vector<uint8_t>{0x10, 0, 0, 0x20, 237}));
  std::vector<uint8_t> out(1024);
  EXPECT_EQ(said(adapter->write_then_read(device, std::vector<uint8_t>{0}, out)),
            "mcp2221:KIT0001: transfer with 0x68 failed: the bridge's I2C engine stays busy");
  EXPECT_EQ(bridge.commands().back(), 0x10);
  const size_t before = bridge.exchanges();
  std::vector<uint8_t> byte(1);
  EXPECT_EQ(said(adapter->read(device, byte)), "done");
  EXPECT_EQ(since(before), (commands{0x91, 0x40}));
}

// The EEPROM keeps what reached it: the line says so, within two seconds,
// and the bridge is not looked for again in the same operation.
TEST_F(Mcp2221Adapter, UnpluggedInTheMiddleOfAWrite) {
  i2c_bus_session bus = session();
  eeprom_on_bus eeprom(bus, {eeprom_16, 16, 32, 4096}, i2c_transfer_kind::automatic);
  std::vector<uint8_t> ignored(1);
  ASSERT_EQ(said(eeprom.read(ignored)), "done");
  exchange->unplug_after(bridge.exchanges() + 6);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(said(eeprom.write(counting_bytes(256))),
            "mcp2221:KIT0001: transfer with 0x50 failed: the bridge does not answer (unplugged?); "
            "the EEPROM may now be partly written");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(opens, 1);
  // The next operation looks for it again.
  EXPECT_EQ(said(eeprom.read(ignored)), "mcp2221:KIT0001: cannot open: the bridge does not answer");
  EXPECT_EQ(opens, 2);
}

TEST_F(Mcp2221Adapter, OneMessageOrAWriteThenAReadToOneAddress) {
  const std::unique_ptr<i2c_adapter> adapter = opened();
  std::vector<uint8_t> byte{0};
  const i2c_message two_writes[] = {i2c_write_message(device, byte),
                                    i2c_write_message(device, byte)};
  const i2c_message two_addresses[] = {i2c_write_message(device, byte),
                                       i2c_read_message(eeprom_16, byte)};
  for (const auto& messages :
       {std::span<const i2c_message>(two_writes), std::span<const i2c_message>(two_addresses)}) {
    EXPECT_EQ(said(adapter->transfer(messages)),
              "mcp2221:KIT0001: transfer with 0x68 failed: the bridge takes one message, or a "
              "write then a read, to one address");
  }
}

}  // namespace
