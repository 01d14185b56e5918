/*
 * Makes an opener that, at each call, lists the attached HID devices, picks the one the request
 * names, opens it and hands the handle on to the adapter. A board_outcome that tests true is a
 * failure and ends the chain there.
 */
#include <vector>

#include "board/mcp2221/mcp2221_adapter.h"
#include "board/mcp2221/mcp2221_bridge.h"
#include "board/usb_hid/hid_devices.h"

i2c_adapter_opener mcp2221_opener(const bus_request& request) {
  // Both settings are captured by value, so the opener holds no reference to request.
  return [value = request.value,
          speed = request.speed_hz](std::unique_ptr<i2c_adapter>& adapter) -> board_outcome {
    const std::vector<bridge_candidate> attached =
        attached_hid_devices(mcp2221_vendor, mcp2221_product);
    const bridge_candidate* chosen = nullptr;
    if (board_outcome failure = choose_bridge(mcp2221_model, value, attached, chosen)) {
      return failure;
    }
    const std::string name = bridge_name(mcp2221_model, attached, *chosen);
    std::unique_ptr<hid_report_exchange> hid;
    if (board_outcome failure = open_hid_device(chosen->path, name, hid)) {
      return failure;
    }
    return open_mcp2221_adapter(std::move(hid), name, speed, adapter);
  };
}
