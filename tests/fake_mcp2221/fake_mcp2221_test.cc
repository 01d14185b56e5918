// The fake bridge answers as the datasheet's MCP2221A does, checked through
// its reports alone: the board library's bridge code is tested against it,
// so it must not share that code's assumptions.
#include "tests/fake_mcp2221/fake_mcp2221.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using report = fake_mcp2221::report;
using std::chrono::milliseconds;

// The EEPROMs take their index high byte first, so 0x01, 0x00 in a write means 0x0100.
constexpr uint8_t eeprom_16 = 0x50;  // 24c32: 16-bit index, 32-byte pages
constexpr uint8_t eeprom_8 = 0x54;   // 24c08 over 0x54 to 0x57: 16-byte pages
constexpr uint8_t device = 0x68;     // 256 registers, 8-bit index
constexpr uint8_t absent = 0x60;

// This and the default 117 both fit 12 MHz / (divider + 3): 12 MHz / 30 is 400 kHz, 12 MHz / 120
// is 100 kHz.
constexpr uint8_t divider_400_khz = 27;

class FakeMcp2221 : public testing::Test {
 protected:
  FakeMcp2221() {
    bridge.add_eeprom(eeprom_16, fake_eeprom_models.at("24c32"));
    bridge.add_eeprom(eeprom_8, fake_eeprom_models.at("24c08"));
    std::vector<uint8_t> registers(256);
    for (size_t i = 0; i < registers.size(); ++i) {
      // Each register holds its own index, so the data of a read shows where it started.
      registers[i] = static_cast<uint8_t>(i);
    }
    bridge.add_register_device(device, 8, registers);
  }

  // A missing reply fails the test but still yields an all-zero report, so the caller can index
  // it. Tests that expect no reply call bridge.exchange directly.
  report exchange(const std::vector<uint8_t>& command) {
    const std::optional<report> reply = bridge.exchange(command);
    EXPECT_TRUE(reply.has_value()) << "no reply to 0x" << std::hex << int{command.at(0)};
    return reply.value_or(report{});
  }
  report status() { return exchange({0x10}); }
  // Byte 3 asks for the divider in byte 4; the reply's byte 3 is 0x20 when it was set and 0x21
  // when a transfer prevented it.
  report set_divider(uint8_t divider) { return exchange({0x10, 0, 0, 0x20, divider}); }
  // The reply's byte 2 is 0x10 when a transfer was ended and 0x11 when there was none.
  report cancel() { return exchange({0x10, 0, 0x10}); }
  // One write report: the whole length, the address, then data.
  report write(uint8_t code, uint8_t address, const std::vector<uint8_t>& data,
               size_t length = SIZE_MAX) {
    // SIZE_MAX stands for a write that fits this one report. For a longer one, every report
    // repeats the whole length, not its own share.
    length = length == SIZE_MAX ? data.size() : length;
    // The length goes low byte first and the address in its 8-bit form: 101 bytes to 0x50 give
    // 0x65, 0x00, 0xA0.
    std::vector<uint8_t> command{code, static_cast<uint8_t>(length & 0xFF),
                                 static_cast<uint8_t>(length >> 8),
                                 static_cast<uint8_t>(address << 1)};
    command.insert(command.end(), data.begin(), data.end());
    return exchange(command);
  }
  report read(uint8_t code, uint8_t address, size_t length) {
    return exchange({code, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8),
                     static_cast<uint8_t>(address << 1)});
  }
  // The status until the engine is idle; false if it never is.
  bool wait_idle() {
    // Each status exchange lets bridge time pass, which is what moves the transfer on. Only 0x00
    // counts as idle, so a refused address (0x25) or a kept bus (0x46) ends in false.
    for (int i = 0; i < 100; ++i) {
      if (status()[8] == 0x00) {
        return true;
      }
    }
    return false;
  }
  // Get-data until the last piece, each piece's count in counts and each
  // not-ready answer counted in not_ready.
  std::vector<uint8_t> read_pieces(std::vector<size_t>* counts = nullptr,
                                   int* not_ready = nullptr) {
    std::vector<uint8_t> bytes;
    // The bound turns a read that never completes into a test failure instead of a hang.
    for (int i = 0; i < 1000; ++i) {
      const report piece = exchange({0x40});
      // 127 in the count byte marks an answer without data, so it must be sorted out before the
      // count is used as a length.
      if (piece[1] == 0x41 && piece[3] == 127) {
        if (not_ready != nullptr) {
          ++*not_ready;
        }
        continue;
      }
      EXPECT_EQ(piece[1], 0x00);
      EXPECT_LE(piece[3], 60);
      // Data starts after the four header bytes; a full piece of 60 ends exactly at the report's
      // 64th byte.
      bytes.insert(bytes.end(), piece.begin() + 4, piece.begin() + 4 + piece[3]);
      if (counts != nullptr) {
        counts->push_back(piece[3]);
      }
      if (piece[2] == 0x55) {
        return bytes;
      }
      // A piece that is not the last must say that more follow.
      EXPECT_EQ(piece[2], 0x54);
    }
    ADD_FAILURE() << "the read never ended";
    return bytes;
  }
  // Looks at the part directly, past the bridge, so it takes no bridge time. The address must be
  // one a part was added at, and the range must lie within its memory.
  std::vector<uint8_t> memory(uint8_t address, size_t offset, size_t count) {
    const std::vector<uint8_t>& all = bridge.part_at(address)->memory();
    return {all.begin() + static_cast<long>(offset),
            all.begin() + static_cast<long>(offset + count)};
  }

  // GoogleTest builds a new fixture for each test, so memories, divider and counters start afresh.
  fake_mcp2221 bridge{"KIT0001"};
};

// Values wrap after 0xFF: counting(3, 0xFE) gives 0xFE, 0xFF, 0x00.
std::vector<uint8_t> counting(size_t count, uint8_t first = 0) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(first + i);
  }
  return bytes;
}

// Puts the index bytes in front of the data; head is a copy, so the caller's vector stays as it
// was.
std::vector<uint8_t> joined(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(FakeMcp2221, WriteIsTakenAndTheStatusTellsWhenItIsOut) {
  const report taken = write(0x90, eeprom_16, joined({0x01, 0x00}, counting(32)));
  EXPECT_EQ(taken[0], 0x90);
  EXPECT_EQ(taken[1], 0x00);
  EXPECT_EQ(taken[2], 0x00);
  // 35 bytes at 100 kHz: over 3 ms on the wire, so the first status sees it
  // going out, and a command meanwhile is refused as busy.
  EXPECT_EQ(status()[8], 0x41);
  const report refused = read(0x91, device, 1);
  EXPECT_EQ(refused[1], 0x01);
  EXPECT_EQ(refused[2], 0x41);
  ASSERT_TRUE(wait_idle());
  const report done = status();
  // 34 is two index bytes and 32 of data; the address byte is not counted. The refused read has
  // left these values alone.
  EXPECT_EQ(done[9] | done[10] << 8, 34);
  EXPECT_EQ(done[11] | done[12] << 8, 34);
  EXPECT_EQ(done[16], eeprom_16 << 1);
  EXPECT_EQ(done[20] & 0x40, 0);
  EXPECT_EQ(memory(eeprom_16, 0x100, 32), counting(32));
  EXPECT_EQ(bridge.memory_writes(), 1u);
}

TEST_F(FakeMcp2221, EepromRefusesItsAddressForItsWriteCycle) {
  set_divider(divider_400_khz);
  write(0x90, eeprom_16, {0x00, 0x00, 0xAB});
  // Idle means only that the wire is done; the EEPROM is still programming, which the poll below
  // relies on.
  ASSERT_TRUE(wait_idle());
  // An address-only write is the poll: refused while the part programs.
  write(0x90, eeprom_16, {});
  const report refused = status();
  EXPECT_EQ(refused[8], 0x25);
  EXPECT_EQ(refused[20] & 0x40, 0x40);
  bridge.elapse(milliseconds(5));
  write(0x90, eeprom_16, {});
  const report answered = status();
  EXPECT_EQ(answered[8], 0x00);
  EXPECT_EQ(answered[20] & 0x40, 0);
  EXPECT_EQ(memory(eeprom_16, 0, 1), std::vector<uint8_t>{0xAB});
}

TEST_F(FakeMcp2221, PageWriteWrapsWithinItsPage) {
  set_divider(divider_400_khz);
  // The index 0x1E leaves two bytes in the page 0x00 to 0x1F, so 1 and 2 land at 0x1E and 0x1F,
  // and 3 and 4 at 0x00 and 0x01. The next page, at 0x20, stays erased.
  write(0x90, eeprom_16, joined({0x00, 0x1E}, {1, 2, 3, 4}));
  ASSERT_TRUE(wait_idle());
  EXPECT_EQ(memory(eeprom_16, 0x1E, 2), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(memory(eeprom_16, 0x00, 2), (std::vector<uint8_t>{3, 4}));
  EXPECT_EQ(memory(eeprom_16, 0x20, 1), std::vector<uint8_t>{0xFF});
}

TEST_F(FakeMcp2221, BlockAddressesOfAnEightBitPartSelectItsBlocks) {
  set_divider(divider_400_khz);
  // Address 0x56 selects block 2, so index 0x10 is byte 2 * 256 + 0x10 = 0x210 of the part's
  // memory.
  write(0x90, eeprom_8 + 2, {0x10, 0x5A});
  ASSERT_TRUE(wait_idle());
  EXPECT_EQ(memory(eeprom_8, 0x210, 1), std::vector<uint8_t>{0x5A});
  // Without this wait the part would still be in its write cycle and refuse the address.
  bridge.elapse(milliseconds(5));
  // The write without stop only sets the index; the read then follows with a repeated start and
  // begins there.
  write(0x94, eeprom_8 + 2, {0x10});
  read(0x93, eeprom_8 + 2, 1);
  EXPECT_EQ(read_pieces(), std::vector<uint8_t>{0x5A});
}

TEST_F(FakeMcp2221, LongWriteTakesItsNextReportOnceThePreviousIsOut) {
  const std::vector<uint8_t> data = joined({0x00}, counting(100, 0x80));
  EXPECT_EQ(write(0x90, device, {data.begin(), data.begin() + 60}, data.size())[1], 0x00);
  // 60 bytes at 100 kHz take 5.5 ms: the next report waits for them.
  EXPECT_EQ(write(0x90, device, {data.begin() + 60, data.end()}, data.size())[1], 0x01);
  // Polls only until the engine asks for more data; the bound keeps a fault from looping forever.
  for (int i = 0; i < 10 && status()[8] != 0x45; ++i) {
  }
  EXPECT_EQ(status()[8], 0x45);
  // The refused report left nothing behind, so the same 41 bytes are sent again and follow the
  // first 60.
  EXPECT_EQ(write(0x90, device, {data.begin() + 60, data.end()}, data.size())[1], 0x00);
  ASSERT_TRUE(wait_idle());
  EXPECT_EQ(memory(device, 0, 100), counting(100, 0x80));
}

TEST_F(FakeMcp2221, ReadComesInPiecesOfSixtyAsTheyAreOffTheWire) {
  write(0x94, device, {0x10});
  EXPECT_EQ(read(0x93, device, 150)[1], 0x00);
  std::vector<size_t> counts;
  int not_ready = 0;
  EXPECT_EQ(read_pieces(&counts, &not_ready), counting(150, 0x10));
  EXPECT_EQ(counts, (std::vector<size_t>{60, 60, 30}));
  // At 100 kHz a piece of 60 takes 5.4 ms, longer than an exchange.
  EXPECT_GT(not_ready, 0);
  const report after = status();
  EXPECT_EQ(after[8], 0x00);
  // Fetching the last piece ended the transfer, and its count stays readable in the status.
  EXPECT_EQ(after[11] | after[12] << 8, 150);
}

TEST_F(FakeMcp2221, FastClockReadsAPieceInAboutAnExchange) {
  set_divider(divider_400_khz);
  EXPECT_EQ(status()[14], divider_400_khz);
  write(0x94, eeprom_16, {0x00, 0x00});
  // At 400 kHz 60 bytes take about 1.35 ms instead of 5.4 ms.
  read(0x93, eeprom_16, 60);
  int not_ready = 0;
  EXPECT_EQ(read_pieces(nullptr, &not_ready).size(), 60u);
  EXPECT_LE(not_ready, 1);
}

TEST_F(FakeMcp2221, AbsentAddressIsTakenAndThenReportedAsNoAnswer) {
  // The command itself succeeds, since the address is only tried on the wire afterwards; the
  // status tells the outcome.
  EXPECT_EQ(write(0x90, absent, {0x00, 0x01})[1], 0x00);
  const report write_status = status();
  EXPECT_EQ(write_status[8], 0x25);
  EXPECT_EQ(write_status[20] & 0x40, 0x40);
  EXPECT_EQ(write_status[11] | write_status[12] << 8, 0);

  EXPECT_EQ(read(0x91, absent, 4)[1], 0x00);
  for (int ask = 0; ask < 2; ++ask) {  // every get-data says so again
    const report piece = exchange({0x40});
    EXPECT_EQ(piece[1], 0x00);
    EXPECT_EQ(piece[2], 0x25);
    EXPECT_EQ(piece[3], 127);
  }
  // The next transfer is taken, and its own outcome replaces that.
  read(0x91, device, 1);
  EXPECT_EQ(read_pieces(), std::vector<uint8_t>{0x00});
  EXPECT_EQ(status()[20] & 0x40, 0);
}

TEST_F(FakeMcp2221, WriteWithoutStopKeepsTheBusForARepeatedStartAlone) {
  set_divider(divider_400_khz);
  write(0x94, device, {0x20});
  EXPECT_EQ(status()[8], 0x46);
  // A write or read with a plain start is refused while the bus is kept, and so is a new divider;
  // only the repeated-start read 0x93 gets through.
  EXPECT_EQ(write(0x90, device, {0x00})[1], 0x01);
  EXPECT_EQ(read(0x91, device, 1)[1], 0x01);
  EXPECT_EQ(set_divider(117)[3], 0x21);
  EXPECT_EQ(read(0x93, device, 2)[1], 0x00);
  EXPECT_EQ(read_pieces(), (std::vector<uint8_t>{0x20, 0x21}));
  EXPECT_EQ(status()[8], 0x00);
}

TEST_F(FakeMcp2221, CancelEndsWhatTheEngineHoldsOnce) {
  set_divider(divider_400_khz);
  write(0x94, device, {0x20});
  EXPECT_EQ(cancel()[2], 0x10);
  EXPECT_EQ(status()[8], 0x00);
  EXPECT_EQ(cancel()[2], 0x11);
  EXPECT_EQ(write(0x90, device, {0x00, 0x55})[1], 0x00);
  ASSERT_TRUE(wait_idle());
  EXPECT_EQ(memory(device, 0, 1), std::vector<uint8_t>{0x55});
  // A read whose data was never fetched is held until cancelled.
  read(0x91, device, 8);
  bridge.elapse(milliseconds(10));
  EXPECT_EQ(write(0x90, device, {0x00, 0x66})[1], 0x01);
  // Cancel and divider in one command: the cancel has to act first, because the held read would
  // otherwise make the divider refused.
  const report cancelled = exchange({0x10, 0, 0x10, 0x20, 117});
  EXPECT_EQ(cancelled[2], 0x10);
  EXPECT_EQ(cancelled[3], 0x20);
  EXPECT_EQ(cancelled[4], 117);
  EXPECT_EQ(write(0x90, device, {0x00, 0x66})[1], 0x00);
}

TEST_F(FakeMcp2221, CancelledWriteLeavesThePartWithTheBytesAlreadyOut) {
  // These 34 bytes need over 3 ms at 100 kHz, so the cancel comes while they are going out. Its
  // stop makes the part program what it has latched.
  write(0x90, eeprom_16, joined({0x00, 0x40}, counting(32, 1)));
  EXPECT_EQ(cancel()[2], 0x10);
  const std::vector<uint8_t> page = memory(eeprom_16, 0x40, 32);
  // The first 0xFF marks the end of the programmed bytes, which works because the data, 1 to 32,
  // never contains that value.
  const auto programmed =
      static_cast<size_t>(std::find(page.begin(), page.end(), uint8_t{0xFF}) - page.begin());
  EXPECT_GT(programmed, 0u);
  EXPECT_LT(programmed, 32u);
  EXPECT_EQ(page, joined(counting(programmed, 1), std::vector<uint8_t>(32 - programmed, 0xFF)));
}

TEST_F(FakeMcp2221, UnpluggedMidWriteTheLatchedPageIsLost) {
  set_divider(divider_400_khz);
  write(0x90, eeprom_16, joined({0x00, 0x00}, counting(32)));
  ASSERT_TRUE(wait_idle());
  bridge.elapse(milliseconds(5));
  // Back to 100 kHz so that the second page is still on the wire at the unplug; at 400 kHz it
  // might be finished.
  set_divider(117);
  write(0x90, eeprom_16, joined({0x00, 0x20}, counting(32, 0x40)));
  const size_t exchanges = bridge.exchanges();
  bridge.unplug();
  EXPECT_FALSE(bridge.plugged());
  EXPECT_FALSE(bridge.exchange(std::vector<uint8_t>{0x10}).has_value());
  // An exchange without a reply is not counted.
  EXPECT_EQ(bridge.exchanges(), exchanges);
  EXPECT_EQ(memory(eeprom_16, 0x00, 32), counting(32));
  // No stop reached the part, so the latched bytes were never programmed and only the first page
  // counts as a memory write.
  EXPECT_EQ(memory(eeprom_16, 0x20, 32), std::vector<uint8_t>(32, 0xFF));
  EXPECT_EQ(bridge.memory_writes(), 1u);
}

TEST_F(FakeMcp2221, WriteOutBeforeTheUnplugStays) {
  write(0x90, device, {0x00, 0x77});
  // Three bytes and the address take 0.36 ms at 100 kHz, so the write has had its stop before the
  // unplug.
  bridge.elapse(milliseconds(1));
  bridge.unplug();
  EXPECT_EQ(memory(device, 0, 1), std::vector<uint8_t>{0x77});
}

TEST_F(FakeMcp2221, ReportsOfOtherLengthsAndCommands) {
  // A short report reads as if zeros filled it; a longer one's first 64
  // bytes count.
  std::vector<uint8_t> longer(70, 0);
  longer[0] = 0x10;
  longer[3] = 0x20;
  longer[4] = divider_400_khz;
  // Byte 64 is the first past the report and must have no effect.
  longer[64] = 0x20;
  EXPECT_EQ(exchange(longer)[3], 0x20);
  EXPECT_EQ(status()[14], divider_400_khz);
  EXPECT_FALSE(bridge.exchange(std::vector<uint8_t>{0x00}).has_value());
  EXPECT_FALSE(bridge.exchange(std::vector<uint8_t>{0x77, 1, 2}).has_value());
  EXPECT_FALSE(bridge.exchange(std::vector<uint8_t>{}).has_value());
  // Only the two status commands were answered; unknown and empty reports leave no trace in the
  // log or the count.
  EXPECT_EQ(bridge.commands(), (std::vector<uint8_t>{0x10, 0x10}));
  EXPECT_EQ(bridge.exchanges(), 2u);
}

TEST_F(FakeMcp2221, GetDataWithoutARead) {
  const report idle = exchange({0x40});
  EXPECT_EQ(idle[1], 0x00);
  EXPECT_EQ(idle[3], 0);
  // 41 bytes and the address take about 3.8 ms, so the write is still going out when the data is
  // asked for.
  write(0x90, device, joined({0x00}, counting(40)));
  const report writing = exchange({0x40});
  EXPECT_EQ(writing[1], 0x41);
  EXPECT_EQ(writing[3], 127);
}

TEST_F(FakeMcp2221, ZeroLengthReadAsksTheAddressAlone) {
  read(0x91, device, 0);
  const report answered = exchange({0x40});
  EXPECT_EQ(answered[1], 0x00);
  // The state is 0x00 and not 0x55, so read_pieces would not take this answer as an end.
  EXPECT_EQ(answered[2], 0x00);
  EXPECT_EQ(answered[3], 0);
  read(0x91, absent, 0);
  EXPECT_EQ(exchange({0x40})[2], 0x25);
}

TEST_F(FakeMcp2221, PinsAreGpioInputs) {
  const report pins = exchange({0x51});
  EXPECT_EQ(std::vector<uint8_t>(pins.begin(), pins.begin() + 10),
            (std::vector<uint8_t>{0x51, 0x00, 0, 1, 0, 1, 0, 1, 0, 1}));
  // GP2 made an output driven high.
  std::vector<uint8_t> set(18, 0);
  set[0] = 0x50;
  set[10] = 1;
  set[11] = 1;
  set[12] = 1;
  set[13] = 0;
  const report echoed = exchange(set);
  EXPECT_EQ(std::vector<uint8_t>(echoed.begin() + 2, echoed.begin() + 18),
            std::vector<uint8_t>(set.begin() + 2, set.end()));
  // The reply has two bytes a pin, value then direction, which puts GP2 at 6 and 7.
  EXPECT_EQ(exchange({0x51})[6], 1);
  EXPECT_EQ(exchange({0x51})[7], 0);
  const report sram = exchange({0x61});
  EXPECT_EQ(sram[8] | sram[9] << 8, 0x04D8);
  EXPECT_EQ(sram[10] | sram[11] << 8, 0x00DD);
  // One setting per pin: only the third, GP2, differs after the change above.
  EXPECT_EQ(std::vector<uint8_t>(sram.begin() + 22, sram.begin() + 26),
            (std::vector<uint8_t>{0x08, 0x08, 0x10, 0x08}));
}

}  // namespace
