#include "board/linux_i2c/hid_bridge_adapters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "board/linux_i2c/i2c_dev_name.h"

namespace {

namespace fs = std::filesystem;

// A sysfs attribute is one short line; nothing else there is read.
constexpr std::streamsize attribute_max = 4096;

std::string attribute(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(attribute_max), '\0');
  in.read(text.data(), attribute_max);
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// The bus number of an adapter's sysfs name "i2c-N", or -1 for a part's
// ("0-0050") or anything else.
long bus_number(const std::string& name) {
  // No more than six digits, so that std::stol never overflows.
  if (!is_i2c_dev_name(name) || name.size() > i2c_dev_prefix.size() + 6) {
    return -1;
  }
  return std::stol(name.substr(i2c_dev_prefix.size()));
}

// The value of KEY=value in a uevent's lines; empty without it.
std::string uevent_value(const std::string& uevent, std::string_view key) {
  const std::string start = std::string(key) + "=";
  for (size_t at = 0; at < uevent.size();) {
    const size_t end = std::min(uevent.find('\n', at), uevent.size());
    const std::string_view line(uevent.data() + at, end - at);
    if (line.starts_with(start)) {
      return std::string(line.substr(start.size()));
    }
    at = end + 1;
  }
  return {};
}

}  // namespace

std::vector<bridge_candidate> hid_bridge_adapters(const std::string& sysfs, const std::string& dev,
                                                  std::string_view adapter_name) {
  std::vector<std::pair<long, bridge_candidate>> found;
  std::error_code error;
  for (fs::directory_iterator entry(fs::path(sysfs) / "bus/i2c/devices", error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const long number = bus_number(name);
    if (number < 0 || !attribute(entry->path() / "name").starts_with(adapter_name)) {
      continue;
    }
    // The adapter's device is a child of the HID device whose driver made it.
    const fs::path adapter = fs::canonical(entry->path(), error);
    if (error) {
      error.clear();
      continue;
    }
    const std::string uevent = attribute(adapter.parent_path() / "uevent");
    found.push_back({number, {(fs::path(dev) / name).string(), uevent_value(uevent, "HID_UNIQ")}});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<bridge_candidate> adapters;
  std::transform(found.begin(), found.end(), std::back_inserter(adapters),
                 [](auto& adapter) { return std::move(adapter.second); });
  return adapters;
}
