// The fake bridge (fake_mcp2221.h) as the HID report exchange that the
// board's bridge code speaks over (board/usb_hid/hid_report_exchange.h), in
// the host's time: what the host spends between exchanges is idle time on
// the bridge, and an exchange takes its time on the host too, so that the
// code's own waits and the bridge's wire and write cycles keep one clock.
// Counts the exchanges, and can unplug the bridge after some. Test code only.
#ifndef CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_EXCHANGE_H
#define CARDSTAMP_TESTS_FAKE_MCP2221_FAKE_MCP2221_EXCHANGE_H

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

#include "board/usb_hid/hid_report_exchange.h"
#include "tests/fake_mcp2221/fake_mcp2221.h"

class fake_mcp2221_exchange final : public hid_report_exchange {
 public:
  using clock = std::chrono::steady_clock;

  // The bridge's exchanges take exchange_time, as it was made with.
  fake_mcp2221_exchange(fake_mcp2221& bridge, std::chrono::microseconds exchange_time)
      : bridge_(&bridge), exchange_time_(exchange_time), start_(clock::now()) {}

  bool exchange(std::span<const uint8_t> report, std::span<uint8_t> reply) override {
    const auto host = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start_);
    if (host > bridge_time_) {
      bridge_->elapse(host - bridge_time_);
      bridge_time_ = host;
    }
    if (unplug_after_ && bridge_->exchanges() >= *unplug_after_) {
      bridge_->unplug();
    }
    const std::optional<fake_mcp2221::report> answer = bridge_->exchange(report);
    bridge_time_ += exchange_time_;
    while (clock::now() < start_ + bridge_time_) {
      std::this_thread::sleep_until(start_ + bridge_time_);
    }
    if (!answer) {
      return false;
    }
    std::copy_n(answer->begin(), std::min(reply.size(), answer->size()), reply.begin());
    return true;
  }

  // The bridge is unplugged once it has answered count exchanges.
  void unplug_after(size_t count) { unplug_after_ = count; }

 private:
  fake_mcp2221* bridge_;
  std::chrono::microseconds exchange_time_;
  clock::time_point start_;
  std::chrono::microseconds bridge_time_{0};
  std::optional<size_t> unplug_after_;
};

#endif
