#include "tests/fake_i2c_bus/fake_i2c_bus.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include "tests/fake_i2c_parts/fake_i2c_parts.h"

namespace {

// What a plain I2C adapter reports: i2c-core emulates the SMBus calls on it.
constexpr unsigned long plain_adapter_functions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;

struct fake_bus {
  std::string path;
  bool denied = false;
  unsigned long functions = plain_adapter_functions;
  std::chrono::nanoseconds bit_time{0};  // 0: transactions take no time
  // The longest read and write messages the adapter takes (0: any).
  size_t max_read = 0;
  size_t max_write = 0;
  std::vector<std::unique_ptr<fake_i2c_part>> parts;

  fake_i2c_part* part_at(uint8_t address) const {
    for (const auto& part : parts) {
      if (part->answers_at(address)) {
        return part.get();
      }
    }
    return nullptr;
  }
};

// An open bus: i2c-dev keeps the part that I2C_SLAVE chose per descriptor.
struct descriptor {
  fake_bus* bus;
  uint8_t address = 0;
  bool unplugged = false;  // its adapter is gone: every ioctl fails with ENODEV
};

struct bus_state {
  std::recursive_mutex lock;
  bool loaded = false;  // from FAKE_I2C_BUS or by configure
  std::vector<std::unique_ptr<fake_bus>> buses;
  std::string log_file;
  std::vector<std::string> transactions;
  std::map<int, descriptor> descriptors;
  size_t opens = 0;
};

bus_state& state() {
  static bus_state* the_state = new bus_state;  // never destroyed: calls may come late at exit
  return *the_state;
}

template <class Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using open_function = int (*)(const char*, int, ...);
using ioctl_function = int (*)(int, unsigned long, ...);
using close_function = int (*)(int);

open_function real_open() {
  static const open_function function = next_definition<open_function>("open");
  return function;
}

open_function real_open64() {
  static const open_function function = next_definition<open_function>("open64");
  return function;
}

ioctl_function real_ioctl() {
  static const ioctl_function function = next_definition<ioctl_function>("ioctl");
  return function;
}

close_function real_close() {
  static const close_function function = next_definition<close_function>("close");
  return function;
}

std::string read_whole_file(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string resolve(const std::string& base, const std::string& path) {
  return path.starts_with('/') || base.empty() ? path : base + "/" + path;
}

std::vector<uint8_t> initial_memory(const std::string& file) {
  bool found = false;
  const std::string bytes = file.empty() ? std::string() : read_whole_file(file, found);
  return {bytes.begin(), bytes.end()};
}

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
  errno = 0;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (text.empty() || text.front() == '-' || *end != '\0' || errno != 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<uint8_t> parse_address(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value < 0 || value > 0x7F) {
    return std::nullopt;
  }
  return static_cast<uint8_t>(value);
}

// The part a configuration line describes, or the problem with it.
std::string parse_part(const std::vector<std::string>& words, const std::string& base,
                       fake_bus& bus) {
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
      busy.polls = 0;
      busy.time = std::chrono::microseconds(*parse_number(option.substr(8)));
    } else if (words[0] == "device" && option == "index=16") {
      index_width = 16;
    } else {
      return "unknown option " + option;
    }
  }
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
    if (memory.empty()) {
      for (size_t i = 0; i < *size; ++i) {
        memory.push_back(static_cast<uint8_t>(i));
      }
    }
    memory.resize(*size);
    bus.parts.push_back(
        std::make_unique<fake_register_device>(*address, index_width, std::move(memory), file));
  }
  bus.parts.back()->set_driven(driven);
  return {};
}

struct smbus_function_name {
  std::string_view name;
  unsigned long functions;
};

constexpr smbus_function_name smbus_function_names[] = {
    {"quick", I2C_FUNC_SMBUS_QUICK},
    {"byte", I2C_FUNC_SMBUS_BYTE},
    {"byte-data", I2C_FUNC_SMBUS_BYTE_DATA},
    {"word-data", I2C_FUNC_SMBUS_WORD_DATA},
    {"block", I2C_FUNC_SMBUS_I2C_BLOCK},
    {"block-read", I2C_FUNC_SMBUS_READ_I2C_BLOCK},
    {"block-write", I2C_FUNC_SMBUS_WRITE_I2C_BLOCK},
};

// "quick,byte,...": the SMBus functions an SMBus-only adapter reports.
std::optional<unsigned long> parse_smbus_functions(const std::string& list) {
  unsigned long functions = 0;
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
    bus.functions = *parse_smbus_functions(option.substr(6));
  } else if (option.starts_with("max_read=") && parse_number(option.substr(9)).value_or(0) > 0) {
    bus.max_read = *parse_number(option.substr(9));
  } else if (option.starts_with("max_write=") && parse_number(option.substr(10)).value_or(0) > 0) {
    bus.max_write = *parse_number(option.substr(10));
  } else if (option.starts_with("khz=") && parse_number(option.substr(4)).value_or(0) > 0) {
    bus.bit_time = std::chrono::nanoseconds(1000000 / *parse_number(option.substr(4)));
  } else {
    return "unknown bus option " + option;
  }
  return {};
}

std::string configure_locked(bus_state& s, std::string_view configuration,
                             const std::string& base) {
  s.buses.clear();
  s.log_file.clear();
  s.transactions.clear();
  s.descriptors.clear();  // what they led to is gone; they reach the C library now
  s.opens = 0;
  s.loaded = true;
  std::istringstream lines{std::string(configuration)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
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
      s.buses.push_back(std::move(bus));
    } else if (words[0] == "log" && words.size() == 2) {
      s.log_file = resolve(base, words[1]);
    } else if (words[0] == "eeprom" || words[0] == "device") {
      problem = s.buses.empty() ? "a part before the first bus"
                                : parse_part(words, base, *s.buses.back());
    } else {
      problem = "cannot read \"" + line + "\"";
    }
    if (!problem.empty()) {
      s.buses.clear();
      return "line " + std::to_string(number) + ": " + problem;
    }
  }
  return {};
}

// The configuration from FAKE_I2C_BUS, read at the first call that needs it.
// A configuration that cannot be used stops the program: a test must not run
// on another bus than it asked for.
bus_state& loaded_state() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  if (!s.loaded) {
    s.loaded = true;
    if (const char* path = std::getenv("FAKE_I2C_BUS"); path != nullptr && *path != '\0') {
      bool found = false;
      const std::string text = read_whole_file(path, found);
      const std::string configuration_path(path);
      const size_t slash = configuration_path.rfind('/');
      const std::string problem =
          found
              ? configure_locked(
                    s, text, slash == std::string::npos ? "." : configuration_path.substr(0, slash))
              : "cannot be read";
      if (!problem.empty()) {
        std::fprintf(stderr, "fake_i2c_bus: %s: %s\n", path, problem.c_str());
        std::abort();
      }
    }
  }
  return s;
}

fake_bus* bus_named(bus_state& s, const char* path) {
  for (const auto& bus : s.buses) {
    if (bus->path == path) {
      return bus.get();
    }
  }
  return nullptr;
}

std::string hex_byte(unsigned value) {
  static constexpr char digits[] = "0123456789abcdef";
  return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

void record(bus_state& s, const std::string& line) {
  s.transactions.push_back(line);
  if (!s.log_file.empty()) {
    std::ofstream(s.log_file, std::ios::app) << line << '\n';
  }
}

int fail(int error) {
  errno = error;
  return -1;
}

// Waits, without sleeping (a sleep wakes late), until the bits have had
// their time on the wire since start.
void take_wire_time(const fake_bus& bus, std::chrono::steady_clock::time_point start, size_t bits) {
  if (bus.bit_time.count() == 0) {
    return;
  }
  const auto end = start + bus.bit_time * bits;
  while (std::chrono::steady_clock::now() < end) {
  }
}

// One transaction as an adapter does it: the messages in order, each
// starting with its address; a part that does not acknowledge ends the
// transaction (ENXIO), and the stop ends it for every part that took part.
// On a timed bus each byte takes 9 bits (8 and the acknowledge), each start
// and the stop one.
int run_messages(bus_state& s, fake_bus& bus, std::span<const i2c_msg> messages) {
  const auto start = std::chrono::steady_clock::now();
  std::string line;
  bool acknowledged = true;
  size_t bits = 1;  // the stop
  std::set<fake_i2c_part*> involved;
  for (const i2c_msg& message : messages) {
    const bool reading = (message.flags & I2C_M_RD) != 0;
    line.append(reading ? "R" : "W")
        .append(hex_byte(message.addr))
        .append(":")
        .append(std::to_string(message.len))
        .append(" ");
    if (!acknowledged) {
      continue;
    }
    bits += 1 + 9;  // the start and the address byte
    fake_i2c_part* part = bus.part_at(static_cast<uint8_t>(message.addr));
    if (part == nullptr || !part->acknowledge()) {
      acknowledged = false;
      continue;
    }
    bits += 9 * size_t{message.len};
    involved.insert(part);
    const auto address = static_cast<uint8_t>(message.addr);
    if (reading) {
      part->read(address, std::span(message.buf, message.len));
    } else {
      part->write(address, std::span<const uint8_t>(message.buf, message.len));
    }
  }
  take_wire_time(bus, start, bits);
  for (fake_i2c_part* part : involved) {
    if (part->stop()) {
      save_memory(*part);
    }
  }
  record(s, line + (acknowledged ? "ok" : "nack"));
  return acknowledged ? static_cast<int>(messages.size()) : fail(ENXIO);
}

// Whether the adapter's limits refuse one of the messages, as i2c-core
// checks an adapter's quirks before anything reaches the wire.
bool too_long(const fake_bus& bus, std::span<const i2c_msg> messages) {
  return std::any_of(messages.begin(), messages.end(), [&](const i2c_msg& message) {
    const size_t most = (message.flags & I2C_M_RD) != 0 ? bus.max_read : bus.max_write;
    return most != 0 && message.len > most;
  });
}

// I2C_RDWR as i2c-dev checks it.
int transfer(bus_state& s, fake_bus& bus, const i2c_rdwr_ioctl_data* data) {
  if ((bus.functions & I2C_FUNC_I2C) == 0) {
    return fail(EOPNOTSUPP);
  }
  if (data == nullptr || data->nmsgs == 0 || data->nmsgs > I2C_RDWR_IOCTL_MAX_MSGS) {
    return fail(EINVAL);
  }
  const std::span<const i2c_msg> messages(data->msgs, data->nmsgs);
  for (const i2c_msg& message : messages) {
    if (message.len > 8192 || message.addr > 0x7F || (message.flags & I2C_M_TEN) != 0 ||
        (message.len > 0 && message.buf == nullptr)) {
      return fail(EINVAL);
    }
  }
  if (too_long(bus, messages)) {
    return fail(EOPNOTSUPP);
  }
  return run_messages(s, bus, messages);
}

// The function an SMBus call needs (0: a call i2c-dev does not know).
unsigned long smbus_function(const i2c_smbus_ioctl_data& call) {
  const bool reading = call.read_write == I2C_SMBUS_READ;
  switch (call.size) {
    case I2C_SMBUS_QUICK:
      return I2C_FUNC_SMBUS_QUICK;
    case I2C_SMBUS_BYTE:
      return reading ? I2C_FUNC_SMBUS_READ_BYTE : I2C_FUNC_SMBUS_WRITE_BYTE;
    case I2C_SMBUS_BYTE_DATA:
      return reading ? I2C_FUNC_SMBUS_READ_BYTE_DATA : I2C_FUNC_SMBUS_WRITE_BYTE_DATA;
    case I2C_SMBUS_WORD_DATA:
      return reading ? I2C_FUNC_SMBUS_READ_WORD_DATA : I2C_FUNC_SMBUS_WRITE_WORD_DATA;
    case I2C_SMBUS_I2C_BLOCK_DATA:
      return reading ? I2C_FUNC_SMBUS_READ_I2C_BLOCK : I2C_FUNC_SMBUS_WRITE_I2C_BLOCK;
    default:
      return 0;
  }
}

// I2C_SMBUS: the call becomes the messages it puts on the wire, as i2c-core
// builds them for a plain adapter and an SMBus controller sends them, to the
// part that I2C_SLAVE chose. A call the adapter does not report fails with
// EOPNOTSUPP, as its driver's would.
int smbus_call(bus_state& s, const descriptor& open_bus, const i2c_smbus_ioctl_data* call) {
  if (call == nullptr ||
      (call->read_write != I2C_SMBUS_READ && call->read_write != I2C_SMBUS_WRITE)) {
    return fail(EINVAL);
  }
  const unsigned long function = smbus_function(*call);
  if (function == 0) {
    return fail(EINVAL);
  }
  if ((open_bus.bus->functions & function) != function) {
    return fail(EOPNOTSUPP);
  }
  if (call->size != I2C_SMBUS_QUICK && call->data == nullptr &&
      !(call->size == I2C_SMBUS_BYTE && call->read_write == I2C_SMBUS_WRITE)) {
    return fail(EINVAL);
  }
  const bool reading = call->read_write == I2C_SMBUS_READ;
  const uint8_t address = open_bus.address;
  uint8_t command = call->command;
  uint8_t out[1 + I2C_SMBUS_BLOCK_MAX] = {command};
  uint8_t* in = call->data == nullptr ? nullptr : call->data->block;
  std::vector<i2c_msg> messages;
  const auto write_of = [&](uint16_t length) { return i2c_msg{address, 0, length, out}; };
  const auto read_of = [&](uint16_t length, uint8_t* into) {
    return i2c_msg{address, I2C_M_RD, length, into};
  };
  switch (call->size) {
    case I2C_SMBUS_QUICK:
      messages.push_back(i2c_msg{address, static_cast<__u16>(reading ? I2C_M_RD : 0), 0, out});
      break;
    case I2C_SMBUS_BYTE:
      messages.push_back(reading ? read_of(1, &call->data->byte) : write_of(1));
      break;
    case I2C_SMBUS_BYTE_DATA:
    case I2C_SMBUS_WORD_DATA: {
      const uint16_t length = call->size == I2C_SMBUS_BYTE_DATA ? 1 : 2;
      if (reading) {
        messages = {write_of(1), read_of(length, in)};
      } else {
        std::copy_n(in, length, out + 1);
        messages = {write_of(static_cast<uint16_t>(1 + length))};
      }
      break;
    }
    case I2C_SMBUS_I2C_BLOCK_DATA: {
      const uint8_t length = in[0];
      if (length == 0 || length > I2C_SMBUS_BLOCK_MAX) {
        return fail(EINVAL);
      }
      if (reading) {
        messages = {write_of(1), read_of(length, in + 1)};
      } else {
        std::copy_n(in + 1, length, out + 1);
        messages = {write_of(static_cast<uint16_t>(1 + length))};
      }
      break;
    }
  }
  if (too_long(*open_bus.bus, messages)) {
    return fail(EOPNOTSUPP);
  }
  return run_messages(s, *open_bus.bus, messages) < 0 ? -1 : 0;
}

// I2C_SLAVE and I2C_SLAVE_FORCE: a part that a kernel driver owns is taken
// only by force.
int address_part(descriptor& open_bus, unsigned long address, bool force) {
  if (address > 0x7F) {
    return fail(EINVAL);
  }
  const fake_i2c_part* part = open_bus.bus->part_at(static_cast<uint8_t>(address));
  if (!force && part != nullptr && part->driven()) {
    return fail(EBUSY);
  }
  open_bus.address = static_cast<uint8_t>(address);
  return 0;
}

int open_bus(const char* path, int flags, open_function next, mode_t mode) {
  bus_state& s = loaded_state();
  const std::lock_guard guard(s.lock);
  if (next == nullptr) {
    return fail(ENOSYS);
  }
  fake_bus* bus = path == nullptr ? nullptr : bus_named(s, path);
  if (bus == nullptr) {
    return next(path, flags, mode);
  }
  if (bus->denied) {
    return fail(EACCES);
  }
  // A real descriptor, so that its number is unique and closing it works.
  const int fd = real_open()("/dev/null", O_RDWR | (flags & O_CLOEXEC));
  if (fd >= 0) {
    s.descriptors[fd] = descriptor{bus};
    ++s.opens;
  }
  return fd;
}

mode_t mode_argument(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(arguments, int))
             : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  return open_bus(path, flags, real_open(), mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  return open_bus(path, flags, real_open64(), mode);
}

int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  bus_state& s = loaded_state();
  const std::lock_guard guard(s.lock);
  const auto found = s.descriptors.find(fd);
  if (found == s.descriptors.end()) {
    return real_ioctl()(fd, request, argument);
  }
  descriptor& open_bus = found->second;
  if (open_bus.unplugged) {
    return fail(ENODEV);
  }
  switch (request) {
    case I2C_FUNCS:
      *static_cast<unsigned long*>(argument) = open_bus.bus->functions;
      return 0;
    case I2C_RDWR:
      return transfer(s, *open_bus.bus, static_cast<const i2c_rdwr_ioctl_data*>(argument));
    case I2C_SLAVE:
    case I2C_SLAVE_FORCE:
      return address_part(open_bus, reinterpret_cast<uintptr_t>(argument),
                          request == I2C_SLAVE_FORCE);
    case I2C_SMBUS:
      return smbus_call(s, open_bus, static_cast<i2c_smbus_ioctl_data*>(argument));
    default:
      return fail(ENOTTY);
  }
}

int close(int fd) {
  bus_state& s = state();
  {
    const std::lock_guard guard(s.lock);
    s.descriptors.erase(fd);
  }
  return real_close()(fd);
}

}  // extern "C"

namespace fake_i2c_bus {

std::string configure(std::string_view configuration, const std::string& base_directory) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return configure_locked(s, configuration, base_directory);
}

std::vector<std::string> transactions() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.transactions;
}

std::vector<uint8_t> memory(std::string_view path, uint8_t address) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  for (const auto& bus : s.buses) {
    if (bus->path == path) {
      if (const fake_i2c_part* part = bus->part_at(address)) {
        return part->memory();
      }
    }
  }
  return {};
}

size_t open_descriptors() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.descriptors.size();
}

size_t opens() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.opens;
}

void unplug(std::string_view path) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  for (auto& [fd, open_bus] : s.descriptors) {
    if (open_bus.bus->path == path) {
      open_bus.unplugged = true;
    }
  }
}

}  // namespace fake_i2c_bus
