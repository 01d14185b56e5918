// ipmi_parse on the image the tool writes by default and on a full 1 KiB
// image with every area and many records of every kind.
#include <benchmark/benchmark.h>

#include <memory>

#include "ipmi/fru_test_images.h"
#include "ipmi/parser.h"

namespace {

constexpr uint32_t mfg_date = 16289474;

void parse_image(benchmark::State& state, const fru_test::bytes& image) {
  auto storage = std::make_unique<fru_test::parse_storage>();
  storage->wire(image);
  const ipmi_parse_context wired = storage->context;
  if (ipmi_parse(&storage->context) != ipmi_ok) {
    state.SkipWithError("the image does not parse");
    return;
  }
  for (auto _ : state) {
    storage->context = wired;  // a fresh cursor, as at start-up
    const int result = ipmi_parse(&storage->context);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(image.size()));
}

void BM_ParseDefaultImage(benchmark::State& state) {
  parse_image(state, fru_test::padded(fru_test::default_image(mfg_date), 1024));
}
BENCHMARK(BM_ParseDefaultImage);

void BM_ParseFullImage(benchmark::State& state) {
  parse_image(state, fru_test::full_image(mfg_date));
}
BENCHMARK(BM_ParseFullImage);

}  // namespace
