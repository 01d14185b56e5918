/*
 * Builds buses and parts from configuration text and plays transactions on them in memory.
 * Configuring reads the text line by line and hangs each part on the bus read last. A caller then
 * looks a bus up by path, turns an SMBus call into messages where it has one, and runs the
 * messages, which reach the parts by address and leave one log line per transaction. Bus pointers
 * handed out point into the configured set, so they end with the next configure. Nothing here
 * locks; callers that share a wire between threads must do so.
 */
#include "tests/fake_i2c_bus/fake_i2c_wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "board/i2c_core/i2c_functions.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the callers.
std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With base "cfg", "a.bin" becomes "cfg/a.bin"; an absolute path, or any path with an empty base,
// stays as it is.
std::string resolve(const std::string& base, const std::string& path) {
  return path.starts_with('/') || base.empty() ? path : base + "/" + path;
}

// Empty when no file is named or the file is not there yet; parse_part takes that as the sign to
// fill a device with its counting pattern.
std::vector<uint8_t> initial_memory(const std::string& file) {
  const std::string bytes = file.empty() ? std::string() : read_whole_file(file);
  return {bytes.begin(), bytes.end()};
}

// Rewrites the whole file from the part's memory, so the file always has the memory's full size
// after a save.
void save_memory(const fake_i2c_part& part) {
  if (part.file().empty()) {
    return;
  }
  std::ofstream out(part.file(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(part.memory().data()),
            static_cast<std::streamsize>(part.memory().size()));
}

// A whole decimal, octal or hexadecimal number.
std::optional<unsigned long> parse_number(const std::string& text) {
  char* end = nullptr;
  // strtoul sets errno on overflow but never clears it, so a stale value would refuse a good
  // number.
  errno = 0;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  // strtoul accepts a minus sign and wraps the value, hence the check of the first character; *end
  // catches trailing text such as "12k".
  if (text.empty() || text.front() == '-' || *end != '\0' || errno != 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<uint8_t> parse_address(const std::string& text) {
  char* end = nullptr;
  // Signed, so that "-1" shows as negative and is refused. An overflow needs no errno check:
  // strtol then gives a limit of long, which is out of range here anyway.
  const long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value < 0 || value > 0x7F) {
    return std::nullopt;
  }
  return static_cast<uint8_t>(value);
}

// The part a configuration line describes, or the problem with it.
std::string parse_part(const std::vector<std::string>& words, const std::string& base,
                       fake_bus& bus) {
  // Three words are required before any is used: words[2], the model or the size, is read further
  // down without another check.
  const std::optional<uint8_t> address = words.size() >= 3 ? parse_address(words[1]) : std::nullopt;
  if (!address) {
    return "expected " + words[0] + " ADDRESS ...";
  }
  std::string file;
  fake_eeprom_busy busy;
  bool driven = false;
  unsigned index_width = 8;
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& option = words[i];
    if (option.starts_with("file=")) {
      file = resolve(base, option.substr(5));
    } else if (option == "driver") {
      driven = true;
    } else if (words[0] == "eeprom" && option == "busy=forever") {
      busy.forever = true;
    } else if (words[0] == "eeprom" && option.starts_with("busy=") &&
               parse_number(option.substr(5))) {
      busy.polls = static_cast<unsigned>(*parse_number(option.substr(5)));
    } else if (words[0] == "eeprom" && option.starts_with("busy_us=") &&
               parse_number(option.substr(8))) {
      // Real time replaces the count of polls, so the default count must not stay in force beside
      // it.
      busy.polls = 0;
      busy.time = std::chrono::microseconds(*parse_number(option.substr(8)));
    } else if (words[0] == "device" && option == "index=16") {
      index_width = 16;
    } else {
      return "unknown option " + option;
    }
  }
  // Read only after every option has been accepted, since file= may stand anywhere among them.
  std::vector<uint8_t> memory = initial_memory(file);
  if (words[0] == "eeprom") {
    const auto model = fake_eeprom_models.find(words[2]);
    if (model == fake_eeprom_models.end()) {
      return "unknown EEPROM model " + words[2];
    }
    bus.parts.push_back(
        std::make_unique<fake_eeprom>(*address, model->second, std::move(memory), file, busy));
  } else {
    const std::optional<unsigned long> size = parse_number(words[2]);
    if (!size || *size == 0 || *size > 65536) {
      return "expected a device size from 1 to 65536, not " + words[2];
    }
    // The pattern wraps at a byte: register 255 holds 255 and register 256 holds 0.
    if (memory.empty()) {
      for (size_t i = 0; i < *size; ++i) {
        memory.push_back(static_cast<uint8_t>(i));
      }
    }
    // Fits a file's bytes to the device: a longer file is cut, a shorter one is padded with zeros,
    // not with the counting pattern. With 10 bytes in the file and size 16, the last six registers
    // are 0.
    memory.resize(*size);
    bus.parts.push_back(
        std::make_unique<fake_register_device>(*address, index_width, std::move(memory), file));
  }
  bus.parts.back()->set_driven(driven);
  return {};
}

struct smbus_function_name {
  std::string_view name;
  uint32_t functions;
};

// A name may stand for several bits: "block" is the union of "block-read" and "block-write", so a
// one-way adapter is given with one of those.
constexpr smbus_function_name smbus_function_names[] = {
    {"quick", i2c_func_smbus_quick},
    {"byte", i2c_func_smbus_read_byte | i2c_func_smbus_write_byte},
    {"byte-data", i2c_func_smbus_read_byte_data | i2c_func_smbus_write_byte_data},
    {"word-data", i2c_func_smbus_read_word_data | i2c_func_smbus_write_word_data},
    {"block", i2c_func_smbus_read_i2c_block | i2c_func_smbus_write_i2c_block},
    {"block-read", i2c_func_smbus_read_i2c_block},
    {"block-write", i2c_func_smbus_write_i2c_block},
};

// "quick,byte,...": the SMBus functions an SMBus-only adapter reports.
std::optional<uint32_t> parse_smbus_functions(const std::string& list) {
  // An empty list leaves this at 0, an adapter that reports no function at all, while an unknown
  // name refuses the whole list.
  uint32_t functions = 0;
  std::istringstream names(list);
  for (std::string name; std::getline(names, name, ',');) {
    const auto known =
        std::find_if(std::begin(smbus_function_names), std::end(smbus_function_names),
                     [&](const smbus_function_name& f) { return f.name == name; });
    if (known == std::end(smbus_function_names)) {
      return std::nullopt;
    }
    functions |= known->functions;
  }
  return functions;
}

// The problem with one option of a bus line, or empty.
std::string parse_bus_option(const std::string& option, fake_bus& bus) {
  if (option == "denied") {
    bus.denied = true;
  } else if (option.starts_with("smbus=") && parse_smbus_functions(option.substr(6))) {
    bus.smbus_only = *parse_smbus_functions(option.substr(6));
  } else if (option.starts_with("max_read=") && parse_number(option.substr(9)).value_or(0) > 0) {
    bus.max_read = *parse_number(option.substr(9));
  } else if (option.starts_with("max_write=") && parse_number(option.substr(10)).value_or(0) > 0) {
    bus.max_write = *parse_number(option.substr(10));
  } else if (option == "halves") {
    bus.halves = true;
  } else if (option.starts_with("khz=") && parse_number(option.substr(4)).value_or(0) > 0) {
    // Nanoseconds a bit: khz=100 gives 1000000 / 100 = 10000, khz=400 gives 2500.
    bus.bit_time = std::chrono::nanoseconds(1000000 / *parse_number(option.substr(4)));
  } else {
    return "unknown bus option " + option;
  }
  return {};
}

std::string hex_byte(unsigned value) {
  static constexpr char digits[] = "0123456789abcdef";
  return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

// Waits, without sleeping (a sleep wakes late), until the bits have had
// their time on the wire since start.
void take_wire_time(const fake_bus& bus, std::chrono::steady_clock::time_point start, size_t bits) {
  if (bus.bit_time.count() == 0) {
    return;
  }
  // Counted from the start of the transaction, so the time already spent on the parts is included
  // and not added on top.
  const auto end = start + bus.bit_time * bits;
  while (std::chrono::steady_clock::now() < end) {
  }
}

}  // namespace

// When two parts claim an address, the one configured first answers; null means that nobody
// acknowledges.
fake_i2c_part* fake_bus::part_at(uint8_t address) const {
  for (const auto& part : parts) {
    if (part->answers_at(address)) {
      return part.get();
    }
  }
  return nullptr;
}

// The limit holds for each message by itself, not for their sum, and 0 means none. run does not
// check it, so a caller asks here first.
bool fake_bus::too_long(std::span<const fake_i2c_message> messages) const {
  return std::any_of(messages.begin(), messages.end(), [&](const fake_i2c_message& message) {
    const size_t most = message.read ? max_read : max_write;
    return most != 0 && message.bytes.size() > most;
  });
}

std::string fake_i2c_wire::configure(std::string_view configuration,
                                     const std::string& base_directory) {
  // Cleared before parsing, so a bad configuration cannot leave the earlier buses in place.
  buses_.clear();
  log_file_.clear();
  transactions_.clear();
  std::istringstream lines{std::string(configuration)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a "#", find gives npos and substr keeps the whole line. Blank and comment lines
    // still count in the number that a problem reports.
    std::istringstream fields(line.substr(0, line.find('#')));
    const std::vector<std::string> words{std::istream_iterator<std::string>(fields),
                                         std::istream_iterator<std::string>()};
    std::string problem;
    if (words.empty()) {
      continue;
    } else if (words[0] == "bus" && words.size() >= 2) {
      auto bus = std::make_unique<fake_bus>();
      bus->path = words[1];
      for (size_t i = 2; i < words.size() && problem.empty(); ++i) {
        problem = parse_bus_option(words[i], *bus);
      }
      // Added even when an option was bad; the clear below then drops it with the others.
      buses_.push_back(std::move(bus));
    } else if (words[0] == "log" && words.size() == 2) {
      log_file_ = resolve(base_directory, words[1]);
    } else if (words[0] == "eeprom" || words[0] == "device") {
      problem = buses_.empty() ? "a part before the first bus"
                               : parse_part(words, base_directory, *buses_.back());
    } else {
      problem = "cannot read \"" + line + "\"";
    }
    if (!problem.empty()) {
      buses_.clear();
      return "line " + std::to_string(number) + ": " + problem;
    }
  }
  return {};
}

// Compares the text exactly: "./bus0" does not find a bus configured as "bus0". bus_reached is the
// lookup that sees through such spellings.
fake_bus* fake_i2c_wire::bus_named(std::string_view path) const {
  for (const auto& bus : buses_) {
    if (bus->path == path) {
      return bus.get();
    }
  }
  return nullptr;
}

fake_bus* fake_i2c_wire::bus_reached(const std::string& path) const {
  const auto reached = [](const std::string& name) {
    std::error_code error;
    // Makes both names absolute and resolves links and dots, without requiring that the file
    // exists, since a fake bus usually has none. The error_code forms report failure without
    // throwing.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
  };
  const std::filesystem::path target = reached(path);
  for (const auto& bus : buses_) {
    if (reached(bus->path) == target) {
      return bus.get();
    }
  }
  return nullptr;
}

std::vector<uint8_t> fake_i2c_wire::memory(std::string_view path, uint8_t address) const {
  const fake_bus* bus = bus_named(path);
  const fake_i2c_part* part = bus == nullptr ? nullptr : bus->part_at(address);
  return part == nullptr ? std::vector<uint8_t>() : part->memory();
}

void fake_i2c_wire::record(const std::string& line) {
  transactions_.push_back(line);
  if (!log_file_.empty()) {
    // Opened and closed for each line, so a reader sees it as soon as the transaction is over;
    // appending keeps the lines of earlier runs.
    std::ofstream(log_file_, std::ios::app) << line << '\n';
  }
}

bool fake_i2c_wire::run(fake_bus& bus, std::span<const fake_i2c_message> messages) {
  if (bus.halves && messages.size() == 2 && !messages[0].read && messages[1].read) {
    // The first answer is dropped on purpose: "W50:1 R50:256" becomes two log lines, and a nack of
    // the write shows only in the log.
    run_transaction(bus, messages.first(1));
    return run_transaction(bus, messages.subspan(1));
  }
  return run_transaction(bus, messages);
}

bool fake_i2c_wire::run_transaction(fake_bus& bus, std::span<const fake_i2c_message> messages) {
  const auto start = std::chrono::steady_clock::now();
  std::string line;
  bool acknowledged = true;
  // For "W50:1 R50:256" the sum is 1 + (10 + 9) + (10 + 2304) = 2334 bits, about 5.8 ms at 400
  // kHz.
  size_t bits = 1;  // the stop
  std::set<fake_i2c_part*> involved;
  for (const fake_i2c_message& message : messages) {
    line.append(message.read ? "R" : "W")
        .append(hex_byte(message.address))
        .append(":")
        .append(std::to_string(message.bytes.size()))
        .append(" ");
    // After a refusal the remaining messages are still logged, but they reach no part and take no
    // wire time.
    if (!acknowledged) {
      continue;
    }
    bits += 1 + 9;  // the start and the address byte
    fake_i2c_part* part = bus.part_at(message.address);
    if (part == nullptr || !part->acknowledge()) {
      acknowledged = false;
      continue;
    }
    bits += 9 * message.bytes.size();
    // A set, so that a part addressed by both messages gets a single stop. A part that refused is
    // not in it, but one reached before the refusal is.
    involved.insert(part);
    if (message.read) {
      part->read(message.address, message.bytes);
    } else {
      part->write(message.address, message.bytes);
    }
  }
  // Must come before the stops: a part that is busy for a real time counts it from its stop, which
  // comes after the last bit.
  take_wire_time(bus, start, bits);
  for (fake_i2c_part* part : involved) {
    if (part->stop()) {
      save_memory(*part);
    }
  }
  record(line + (acknowledged ? "ok" : "nack"));
  return acknowledged;
}

std::optional<std::vector<fake_i2c_message>> fake_i2c_wire::smbus_messages(
    uint8_t address, bool read, uint8_t command, fake_smbus_size size, std::span<uint8_t> data,
    std::span<uint8_t, 33> out) {
  // The messages point into out and data without owning them, so both must outlive the returned
  // vector. The 33 bytes are the command and at most 32 of data.
  out[0] = command;
  const auto write_of = [&](size_t length) {
    return fake_i2c_message{address, false, out.first(length)};
  };
  switch (size) {
    case fake_smbus_size::quick:
      return std::vector<fake_i2c_message>{{address, read, {}}};
    // A byte write sends the command itself as its only byte and ignores data; a byte read sends
    // no command and needs room for one byte in data.
    case fake_smbus_size::byte:
      return std::vector<fake_i2c_message>{read ? fake_i2c_message{address, true, data.first(1)}
                                                : write_of(1)};
    case fake_smbus_size::byte_data:
    case fake_smbus_size::word_data:
    case fake_smbus_size::i2c_block: {
      const size_t length = size == fake_smbus_size::byte_data   ? 1
                            : size == fake_smbus_size::word_data ? 2
                                                                 : data.size();
      // Refuses an empty block, one over 32 bytes, and data shorter than the size calls for,
      // before anything is copied or sliced.
      if (length == 0 || length > out.size() - 1 || data.size() < length) {
        return std::nullopt;
      }
      if (read) {
        return std::vector<fake_i2c_message>{write_of(1), {address, true, data.first(length)}};
      }
      // The data follows the command in one message: a word write fills out[0] to out[2] and goes
      // out as three bytes, "W50:3".
      std::copy_n(data.begin(), length, out.begin() + 1);
      return std::vector<fake_i2c_message>{write_of(1 + length)};
    }
  }
  return std::nullopt;
}
