#include "board/usb_hid/bridge_choice.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "text/control_bytes.h"

namespace {

constexpr char path_mark = '@';

// What follows "MODEL:" in value; none for MODEL alone.
std::optional<std::string_view> selector(const bridge_model& model, std::string_view value) {
  if (value.size() == model.value.size()) {
    return std::nullopt;
  }
  return value.substr(model.value.size() + 1);
}

size_t with_serial(std::span<const bridge_candidate> attached, std::string_view serial) {
  return static_cast<size_t>(
      std::count_if(attached.begin(), attached.end(),
                    [&](const bridge_candidate& bridge) { return bridge.serial == serial; }));
}

// Whether its serial number tells the bridge from the others.
bool told_by_serial(std::span<const bridge_candidate> attached, const bridge_candidate& bridge) {
  return !bridge.serial.empty() && bridge.serial.front() != path_mark &&
         with_serial(attached, bridge.serial) == 1;
}

// How a list shows the bridge: its serial number, or @ and its path.
std::string shown(std::span<const bridge_candidate> attached, const bridge_candidate& bridge) {
  return told_by_serial(attached, bridge) ? terminal_safe(bridge.serial)
                                          : path_mark + terminal_safe(bridge.path);
}

std::string listed(std::span<const bridge_candidate> attached,
                   std::span<const bridge_candidate> bridges) {
  std::string list;
  for (const bridge_candidate& bridge : bridges) {
    list += (list.empty() ? "" : ", ") + shown(attached, bridge);
  }
  return list;
}

// How to name one of them: by serial number, by path, or either.
std::string advice(const bridge_model& model, std::span<const bridge_candidate> attached) {
  const auto by_serial = [&](const bridge_candidate& b) { return told_by_serial(attached, b); };
  const bool serials = std::any_of(attached.begin(), attached.end(), by_serial);
  const bool paths = !std::all_of(attached.begin(), attached.end(), by_serial);
  const std::string base = std::string(model.value) + ":";
  return "name one as " + (serials ? base + "SERIAL" : "") + (serials && paths ? " or " : "") +
         (paths ? base + path_mark + "PATH" : "");
}

board_failure refused(std::string_view value, const std::string& why) {
  return board_failure::told("libkxdll: i2c_bus=" + terminal_safe(value) + ": " + why);
}

std::string bridges(size_t count, const bridge_model& model) {
  return std::to_string(count) + " " + std::string(model.name) + " bridges";
}

}  // namespace

bool names_bridge(const bridge_model& model, std::string_view value) {
  return value.starts_with(model.value) &&
         (value.size() == model.value.size() || value[model.value.size()] == ':');
}

bool names_one_bridge(const bridge_model& model, std::string_view value) {
  const std::optional<std::string_view> rest = selector(model, value);
  return !rest || (!rest->empty() && *rest != std::string_view(&path_mark, 1));
}

board_outcome choose_bridge(const bridge_model& model, std::string_view value,
                            std::span<const bridge_candidate> attached,
                            const bridge_candidate*& chosen) {
  const std::string name(model.name);
  if (attached.empty()) {
    return refused(value, "no " + name + " bridge attached" + std::string(model.absent_hint));
  }
  const std::optional<std::string_view> rest = selector(model, value);
  if (!rest) {
    if (attached.size() == 1) {
      chosen = &attached.front();
      return std::nullopt;
    }
    return refused(value, bridges(attached.size(), model) + " attached (" +
                              listed(attached, attached) + "): " + advice(model, attached));
  }
  if (rest->front() == path_mark) {
    const auto found = std::find_if(
        attached.begin(), attached.end(),
        [&](const bridge_candidate& bridge) { return bridge.path == rest->substr(1); });
    if (found == attached.end()) {
      return refused(value, "no " + name + " bridge at that path (attached: " +
                                listed(attached, attached) + ")");
    }
    chosen = &*found;
    return std::nullopt;
  }
  const auto with_that_serial = [&](const bridge_candidate& bridge) {
    return bridge.serial == *rest;
  };
  const auto found = std::find_if(attached.begin(), attached.end(), with_that_serial);
  if (found == attached.end()) {
    return refused(value, "no " + name + " bridge with that serial number (attached: " +
                              listed(attached, attached) + ")");
  }
  if (with_serial(attached, *rest) > 1) {
    std::vector<bridge_candidate> matching;
    std::copy_if(attached.begin(), attached.end(), std::back_inserter(matching), with_that_serial);
    return refused(value, bridges(matching.size(), model) + " with that serial number (" +
                              listed(attached, matching) + "): name one as " +
                              std::string(model.value) + ":" + path_mark + "PATH");
  }
  chosen = &*found;
  return std::nullopt;
}

std::string bridge_name(const bridge_model& model, std::span<const bridge_candidate> attached,
                        const bridge_candidate& bridge) {
  return std::string(model.value) + ":" + shown(attached, bridge);
}
