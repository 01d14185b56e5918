// Programming 1024 bytes (the pages, their write cycles and the read-back)
// and then reading them, through the fake MCP2221A bridge at 100 kHz with
// exchanges of 1 ms, on a 4 KiB part with 16-bit addresses and 32-byte pages
// (a 24C32) and on a 1 KiB part with 8-bit addresses and 16-byte pages over
// four device addresses (a 24C08), each busy 5 ms a page.
//
// On a bridge every exchange costs a USB frame, so its time is counted in
// exchanges. Reports the ratio of the exchanges made to the least a bridge
// needs: a page is its write command and one poll once its write cycle is
// over (an address-only write and the status that says the part answered),
// as a poller that knew the write cycle exactly would make it; a read of N
// bytes at one device address is its read command and a get-data exchange
// for each 60 bytes. Also the exchanges made, those a page took, and the
// time. Opening the bridge (one exchange, the clock) is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "board/i2c_core/eeprom_bus_store.h"
#include "board/mcp2221/mcp2221_adapter.h"
#include "tests/fake_mcp2221/fake_mcp2221_exchange.h"

namespace {

constexpr std::chrono::milliseconds frame{1};
constexpr size_t image_size = 1024;

struct bench_part {
  const char* model;
  i2c_eeprom_part part;
};

const bench_part parts[] = {
    {"24c32", {0x50, 16, 32, 4096}},
    {"24c08", {0x54, 8, 16, 1024}},
};

size_t least_exchanges(const i2c_eeprom_part& part) {
  const size_t pages = image_size / part.page_size;
  const size_t per_address = part.index_width == 16 ? 65536 : 256;
  const size_t reads = (image_size + per_address - 1) / per_address;
  const size_t pieces = (std::min(image_size, per_address) + 59) / 60;
  // The pages, the read-back and the read.
  return pages * 3 + 2 * reads * (1 + pieces);
}

void BM_BridgeWritesAndReads1KiB(benchmark::State& state) {
  const bench_part& chosen = parts[state.range(0)];
  state.SetLabel(chosen.model);
  std::vector<uint8_t> image(image_size);
  std::vector<uint8_t> read(image_size);
  size_t exchanges = 0;
  double seconds = 0;
  uint8_t fill = 0x11;
  for (auto _ : state) {
    fake_mcp2221 bridge("KIT0001", frame);
    bridge.add_eeprom(chosen.part.address, fake_eeprom_models.at(chosen.model));
    i2c_bus_session bus([&](std::unique_ptr<i2c_adapter>& adapter) {
      return open_mcp2221_adapter(std::make_unique<fake_mcp2221_exchange>(bridge, frame),
                                  "mcp2221:KIT0001", 100000, adapter);
    });
    eeprom_on_bus eeprom(bus, chosen.part, i2c_transfer_kind::automatic);
    std::vector<uint8_t> nothing(1);
    if (eeprom.read(nothing)) {  // the bridge opened before the clock starts
      state.SkipWithError("the bridge did not open");
      return;
    }
    for (size_t i = 0; i < image.size(); ++i) {
      image[i] = static_cast<uint8_t>(fill + i * 7);
    }
    ++fill;
    const size_t before = bridge.exchanges();
    const auto start = std::chrono::steady_clock::now();
    if (eeprom.write(image) || eeprom.read(read) || read != image) {
      state.SkipWithError("the write or the read failed");
      return;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    exchanges += bridge.exchanges() - before;
  }
  const auto iterations = static_cast<double>(state.iterations());
  const double made = static_cast<double>(exchanges) / iterations;
  const auto pages = static_cast<double>(image_size / chosen.part.page_size);
  state.counters["ratio"] = made / static_cast<double>(least_exchanges(chosen.part));
  state.counters["exchanges"] = made;
  state.counters["least"] = static_cast<double>(least_exchanges(chosen.part));
  state.counters["pages"] = pages;
  state.counters["ms"] = 1000 * seconds / iterations;
}
BENCHMARK(BM_BridgeWritesAndReads1KiB)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
