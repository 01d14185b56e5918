// A simulated MCP2221A on Linux's /dev/uhid (needs the uhid module and the
// rights to its device): the kernel sees a USB HID device 04D8:00DD whose
// serial number (HID_UNIQ) is SERIAL, whose 64-byte output reports the fake
// bridge (fake_mcp2221.h) answers with its 64-byte input reports, and which
// hid-mcp2221 or hidraw serves as any MCP2221A.
//
//   uhid_mcp2221 --serial SERIAL [--eeprom ADDR:MODEL]... [--dump DIR]
//                [--unplug-after-writes N]
//
// --eeprom: a 24-series part (24c02, 24c08, 24c32) at its first device
// address behind the bridge, erased, busy for 5 ms after each page.
// --dump: DIR/XX.bin holds the memory of the part at 0xXX, from the start
// and after every exchange that changed it. --unplug-after-writes: once N
// transactions have changed a part's memory, the device is destroyed before
// it answers another report, as a bridge pulled out in the middle of a
// write. SIGTERM or SIGINT destroys it too; the program then ends with 0.
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_mcp2221/fake_mcp2221.h"
#include "tests/fake_mcp2221/uhid_device.h"

namespace {

constexpr uint16_t bus_usb = 0x03;

// One vendor-defined collection with a 64-byte input and a 64-byte output
// report, without report IDs, as the chip's HID interface has.
const std::vector<uint8_t> report_descriptor = {
    0x06, 0x00, 0xFF,  // usage page (vendor-defined 0xFF00)
    0x09, 0x01,        // usage (1)
    0xA1, 0x01,        // collection (application)
    0x19, 0x01,        //   usage minimum (1)
    0x29, 0x40,        //   usage maximum (64)
    0x15, 0x00,        //   logical minimum (0)
    0x26, 0xFF, 0x00,  //   logical maximum (255)
    0x75, 0x08,        //   report size (8)
    0x95, 0x40,        //   report count (64)
    0x81, 0x02,        //   input (data, variable, absolute)
    0x19, 0x01,        //   usage minimum (1)
    0x29, 0x40,        //   usage maximum (64)
    0x91, 0x02,        //   output (data, variable, absolute)
    0xC0,              // end collection
};

struct options {
  std::string serial;
  std::vector<std::pair<uint8_t, const fake_eeprom_model*>> eeproms;
  std::string dump;
  std::optional<size_t> unplug_after_writes;
};

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr,
               "uhid_mcp2221: %s\nusage: uhid_mcp2221 --serial SERIAL [--eeprom ADDR:MODEL]... "
               "[--dump DIR] [--unplug-after-writes N]\n",
               problem.c_str());
  std::exit(2);
}

std::optional<unsigned long> number(std::string_view text, int base) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// "0x50:24c32"
std::pair<uint8_t, const fake_eeprom_model*> eeprom_option(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view digits = text.substr(0, colon);
  // Past 0x7F where it is no address at all.
  const unsigned long address =
      digits.starts_with("0x") ? number(digits.substr(2), 16).value_or(0x80) : 0x80;
  const auto model = colon == std::string_view::npos
                         ? fake_eeprom_models.end()
                         : fake_eeprom_models.find(text.substr(colon + 1));
  if (address > 0x7F || model == fake_eeprom_models.end()) {
    usage("expected --eeprom 0xADDR:MODEL (24c02, 24c08 or 24c32), not " + std::string(text));
  }
  return {static_cast<uint8_t>(address), &model->second};
}

options parse(int argc, char** argv) {
  options parsed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 == argc) {
      usage(std::string(option) + " needs a value");
    }
    const std::string_view value = argv[++i];
    if (option == "--serial") {
      parsed.serial = value;
    } else if (option == "--eeprom") {
      parsed.eeproms.push_back(eeprom_option(value));
    } else if (option == "--dump") {
      parsed.dump = value;
    } else if (option == "--unplug-after-writes" && number(value, 10)) {
      parsed.unplug_after_writes = *number(value, 10);
    } else {
      usage("unknown option " + std::string(option) + " " + std::string(value));
    }
  }
  if (parsed.serial.empty()) {
    usage("--serial is needed");
  }
  return parsed;
}

// The parts' memory in the dump folder, each file replaced whole when it
// changed, so that a reader never sees half of it.
class memory_dump {
 public:
  memory_dump(std::string folder, const fake_mcp2221& bridge, std::vector<uint8_t> addresses)
      : folder_(std::move(folder)), bridge_(bridge), addresses_(std::move(addresses)) {
    if (!folder_.empty()) {
      std::filesystem::create_directories(folder_);
    }
  }

  void update() {
    if (folder_.empty()) {
      return;
    }
    for (const uint8_t address : addresses_) {
      const std::vector<uint8_t>& memory = bridge_.part_at(address)->memory();
      if (written_[address] == memory) {
        continue;
      }
      char name[8];
      std::snprintf(name, sizeof name, "%02x.bin", address);
      const std::filesystem::path file = std::filesystem::path(folder_) / name;
      const std::filesystem::path temporary = file.string() + ".new";
      std::ofstream(temporary, std::ios::binary)
          .write(reinterpret_cast<const char*>(memory.data()),
                 static_cast<std::streamsize>(memory.size()));
      std::filesystem::rename(temporary, file);
      written_[address] = memory;
    }
  }

 private:
  std::string folder_;
  const fake_mcp2221& bridge_;
  std::vector<uint8_t> addresses_;
  std::map<uint8_t, std::vector<uint8_t>> written_;
};

volatile sig_atomic_t stop_requested = 0;

void request_stop(int) { stop_requested = 1; }

// Without SA_RESTART, so that the wait for the kernel's next event ends.
void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Report ID 0 comes first when a report was written through hidraw; no
// command of the chip is 0x00, so it is never a command's code.
std::span<const uint8_t> command_of(const std::vector<uint8_t>& output) {
  std::span<const uint8_t> command(output);
  return !command.empty() && command[0] == 0 ? command.subspan(1) : command;
}

int run(const options& chosen) {
  constexpr std::chrono::milliseconds exchange_time(1);
  fake_mcp2221 bridge(chosen.serial, exchange_time);
  std::vector<uint8_t> addresses;
  for (const auto& [address, model] : chosen.eeproms) {
    bridge.add_eeprom(address, *model);
    addresses.push_back(address);
  }
  memory_dump dump(chosen.dump, bridge, addresses);
  dump.update();
  catch_stop_signals();
  uhid_device device({"MCP2221A USB-I2C bridge (simulated)", "uhid-mcp2221/" + chosen.serial,
                      chosen.serial, bus_usb, 0x04D8, 0x00DD, report_descriptor});
  // The bridge's time runs at least as fast as the real time between
  // reports.
  auto last = std::chrono::steady_clock::now();
  while (!stop_requested) {
    const std::optional<std::vector<uint8_t>> output = device.next_output();
    if (!output) {
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto idle = std::chrono::duration_cast<std::chrono::microseconds>(now - last);
    last = now;
    if (idle > exchange_time) {
      bridge.elapse(idle - exchange_time);
    }
    if (chosen.unplug_after_writes && bridge.memory_writes() >= *chosen.unplug_after_writes) {
      std::fprintf(stderr, "uhid_mcp2221 %s: unplugged after %zu memory writes\n",
                   chosen.serial.c_str(), bridge.memory_writes());
      break;
    }
    const std::span<const uint8_t> command = command_of(*output);
    const std::optional<fake_mcp2221::report> reply = bridge.exchange(command);
    if (reply) {
      device.send_input(*reply);
    } else if (!command.empty()) {
      std::fprintf(stderr, "uhid_mcp2221 %s: no reply to command 0x%02x\n", chosen.serial.c_str(),
                   command[0]);
    }
    dump.update();
  }
  bridge.unplug();
  dump.update();
  device.destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const options chosen = parse(argc, argv);
  try {
    return run(chosen);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "uhid_mcp2221 %s: %s\n", chosen.serial.c_str(), failure.what());
    return 1;
  }
}
