#include <vector>

#include "board/linux_i2c/hid_bridge_adapters.h"
#include "board/linux_i2c/i2c_dev_adapter.h"
#include "board/mcp2221/mcp2221_bridge.h"

namespace {

// How hid-mcp2221 names the adapter it makes for a bridge.
constexpr std::string_view adapter_name = "MCP2221 usb-i2c bridge";

}  // namespace

i2c_adapter_opener mcp2221_opener(const bus_request& request) {
  return [value = request.value](std::unique_ptr<i2c_adapter>& adapter) -> board_outcome {
    bridge_model model = mcp2221_model;
    // The kernel's driver is the way to the bridge on Linux.
    model.absent_hint = "; is hid-mcp2221 loaded?";
    const std::vector<bridge_candidate> attached =
        hid_bridge_adapters("/sys", "/dev", adapter_name);
    const bridge_candidate* chosen = nullptr;
    if (board_outcome failure = choose_bridge(model, value, attached, chosen)) {
      return failure;
    }
    // The driver refuses every other shape of transfer than its own with
    // EOPNOTSUPP, which is no limit of a message's length, and asks no status
    // between the write and the read of a write then a read.
    return open_i2c_dev_adapter(
        chosen->path, chosen->path, adapter,
        {.eopnotsupp_is_too_long = false, .write_then_read_is_whole = false});
  };
}
