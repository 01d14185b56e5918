// Programming and verifying 1 KiB in a 24C08 (64 pages of 16 bytes, four
// device addresses) on a timed fake bus at 100 kHz, against the physical
// limit: the wire time of the page writes and of one read-back, plus the
// part's write cycle after each page. Reports the ratio of the measured
// time to that limit (of the fastest write, which other load on the machine
// delayed least, and of the mean) and the attempts a write made while the
// part was busy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/i2c_core/eeprom_bus_store.h"
#include "board/linux_i2c/i2c_dev_adapter.h"
#include "tests/fake_i2c_bus/fake_i2c_bus.h"

namespace {

constexpr const char* bus_path = "/dev/i2c-250";
constexpr i2c_eeprom_part part{0x54, 8, 16, 1024};
constexpr double bit_seconds = 1.0 / 100000;

// One transaction of messages of these lengths: a start and an address byte
// a message, 9 bits a byte, the stop.
size_t transaction_bits(std::initializer_list<size_t> message_lengths) {
  size_t bits = 1;
  for (const size_t length : message_lengths) {
    bits += 1 + 9 * (1 + length);
  }
  return bits;
}

double limit_seconds(double write_cycle_seconds) {
  const size_t pages = part.size / part.page_size;
  const size_t addresses = part.size / 256;
  const size_t bits =
      pages * transaction_bits({1 + part.page_size}) + addresses * transaction_bits({1, 256});
  return static_cast<double>(bits) * bit_seconds + static_cast<double>(pages) * write_cycle_seconds;
}

size_t polls(const std::vector<std::string>& lines) {
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [](const std::string& line) { return line.ends_with(" nack"); }));
}

void BM_Program1KiBAt100kHz(benchmark::State& state) {
  const auto write_cycle = std::chrono::microseconds(state.range(0));
  std::vector<uint8_t> image(part.size);
  double measured = 0;
  double fastest = 0;
  size_t total_polls = 0;
  uint8_t fill = 0;
  for (auto _ : state) {
    const std::string problem = fake_i2c_bus::configure(
        std::string("bus ") + bus_path +
            " khz=100\neeprom 0x54 24c08 busy_us=" + std::to_string(write_cycle.count()) + "\n",
        "");
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    std::fill(image.begin(), image.end(), fill++);
    // A run of its own: the write opens the bus, as a run's first one does.
    i2c_bus_session bus(i2c_dev_opener(std::string(bus_path), bus_path));
    eeprom_on_bus eeprom(bus, part, i2c_transfer_kind::automatic);
    const auto start = std::chrono::steady_clock::now();
    const board_outcome failure = eeprom.write(image);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (failure) {
      state.SkipWithError("the write failed");
      return;
    }
    state.SetIterationTime(took.count());
    measured += took.count();
    fastest = fastest == 0 ? took.count() : std::min(fastest, took.count());
    total_polls += polls(fake_i2c_bus::transactions());
  }
  const auto iterations = static_cast<double>(state.iterations());
  const double limit = limit_seconds(std::chrono::duration<double>(write_cycle).count());
  state.counters["ratio"] = fastest / limit;
  state.counters["ratio_mean"] = measured / iterations / limit;
  state.counters["polls"] = static_cast<double>(total_polls) / iterations;
}
BENCHMARK(BM_Program1KiBAt100kHz)
    ->ArgName("tWR_us")
    ->Arg(5000)
    ->Arg(1500)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
