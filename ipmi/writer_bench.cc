/*
 * Times ipmi_generate on two prepared records, with a checksum and a copy of 1024 bytes to set its
 * throughput against. Each record is built before the timed loop, so only writing the image
 * counts. Rates are in bytes processed, which keeps images of different sizes comparable.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ipmi/checksum.h"
#include "ipmi/writer.h"
#include "ipmi/writer_samples.h"

namespace {

void generate(benchmark::State& state, const sample_fru& sample) {
  // Zeroing once is enough: every pass writes the same record, so the header offsets of areas left
  // out stay 0.
  std::vector<uint8_t> buffer(1024, 0);
  uint32_t length = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ipmi_generate(&sample.fru, buffer.data(), 1024, &length));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * length);
  state.counters["image_bytes"] = length;
}

void BM_GenerateDefaultRecord(benchmark::State& state) {
  const auto sample = std::make_unique<sample_fru>();
  set_sample_rails(*sample);
  generate(state, *sample);
}
BENCHMARK(BM_GenerateDefaultRecord);

void BM_GenerateOneKibRecord(benchmark::State& state) {
  const auto sample = std::make_unique<sample_fru>();
  // The 1020-byte image leaves 4 bytes of the buffer free; past 1024, ipmi_generate would return
  // an error yet still set length.
  fill_about_one_kib(*sample);
  generate(state, *sample);
}
BENCHMARK(BM_GenerateOneKibRecord);

// Yardsticks: one pass that reads 1 KiB, and one that copies it.
void BM_ChecksumOneKib(benchmark::State& state) {
  std::vector<uint8_t> bytes(1024, 0x5A);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ipmi_checksum(bytes.data(), 0, 1024));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024);
}
BENCHMARK(BM_ChecksumOneKib);

void BM_CopyOneKib(benchmark::State& state) {
  std::vector<uint8_t> from(1024, 0x5A);
  std::vector<uint8_t> to(1024, 0);
  for (auto _ : state) {
    std::copy(from.begin(), from.end(), to.begin());
    // Nothing reads the copy, so this barrier is meant to keep its stores from being optimized
    // away.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024);
}
BENCHMARK(BM_CopyOneKib);

}  // namespace
