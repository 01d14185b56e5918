/*
 * Simulates Linux I2C bus devices inside the process by defining open, open64, ioctl and close
 * itself and passing calls that concern no fake bus on to the C library. A configuration text,
 * from FAKE_I2C_BUS or from configure, builds buses with parts on them. Opening a bus path ties a
 * real descriptor to that bus, and ioctl uses the descriptor to find the bus and run I2C_RDWR
 * messages against its parts. One bus_state behind one lock holds all of this, and configuring
 * again forgets the descriptors opened before.
 */
#include "board/testing/fake_i2c_bus.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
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

#include "board/testing/fake_i2c_parts.h"

namespace {

// A denied bus fails at open with EACCES. An smbus_only bus opens, but reports only SMBus byte
// functions and refuses I2C_RDWR with EOPNOTSUPP.
enum class bus_access { normal, denied, smbus_only };

struct fake_bus {
  std::string path;
  bus_access access = bus_access::normal;
  std::vector<std::unique_ptr<fake_i2c_part>> parts;

  // The first part in configuration order that answers wins; two parts at one address are not
  // reported as a problem. Null means that nobody acknowledges the address.
  fake_i2c_part* part_at(uint8_t address) const {
    for (const auto& part : parts) {
      if (part->answers_at(address)) {
        return part.get();
      }
    }
    return nullptr;
  }
};

// The descriptors point into buses without owning them, so whoever clears buses must clear
// descriptors as well.
struct bus_state {
  // Recursive because files are read and written while it is held: should a file stream call open
  // or close, the call comes back here on the same thread.
  std::recursive_mutex lock;
  bool loaded = false;  // from FAKE_I2C_BUS or by configure
  std::vector<std::unique_ptr<fake_bus>> buses;
  std::string log_file;
  std::vector<std::string> transactions;
  std::map<int, fake_bus*> descriptors;
};

bus_state& state() {
  static bus_state* the_state = new bus_state;  // never destroyed: calls may come late at exit
  return *the_state;
}

template <class Function>
Function next_definition(const char* name) {
  // RTLD_NEXT looks for the name after this object in the search order. Calling open by name from
  // here would reach the definition below and recurse.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using open_function = int (*)(const char*, int, ...);
using ioctl_function = int (*)(int, unsigned long, ...);
using close_function = int (*)(int);

open_function real_open() {
  static const open_function function = next_definition<open_function>("open");
  return function;
}

// Can be null where the C library has no open64; open_bus turns that into ENOSYS.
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

// The flag tells a missing file from an empty one, since both give an empty string.
std::string read_whole_file(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With base "/t", "a.bin" becomes "/t/a.bin", while "/x/a.bin" stays as it is. An empty base
// leaves relative paths to the working directory.
std::string resolve(const std::string& base, const std::string& path) {
  return path.starts_with('/') || base.empty() ? path : base + "/" + path;
}

// A file that does not exist counts as empty, so a configuration may name one that save_memory
// creates later.
std::vector<uint8_t> initial_memory(const std::string& file) {
  bool found = false;
  const std::string bytes = file.empty() ? std::string() : read_whole_file(file, found);
  return {bytes.begin(), bytes.end()};
}

// Rewrites the whole file from the part's memory. A part without a file keeps its changes only in
// the process.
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
  // strtoul reports overflow only through errno and never resets it, so an old value would be
  // taken for a failure.
  errno = 0;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  // The minus sign is refused by hand because strtoul accepts "-1" and wraps it to a huge value.
  // Base 0 above reads "0x10" as 16 and "010" as 8.
  if (text.empty() || text.front() == '-' || *end != '\0' || errno != 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<uint8_t> parse_address(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  // I2C addresses have 7 bits. Overflow needs no check of its own: strtol then returns the largest
  // or smallest long, which is out of this range.
  if (text.empty() || *end != '\0' || value < 0 || value > 0x7F) {
    return std::nullopt;
  }
  return static_cast<uint8_t>(value);
}

// The part a configuration line describes, or the problem with it.
std::string parse_part(const std::vector<std::string>& words, const std::string& base,
                       fake_bus& bus) {
  // The words are kind, address, then model or size, so "eeprom 0x50" is refused here just like a
  // bad address, and words[2] exists from here on.
  const std::optional<uint8_t> address = words.size() >= 3 ? parse_address(words[1]) : std::nullopt;
  if (!address) {
    return "expected " + words[0] + " ADDRESS ...";
  }
  std::string file;
  unsigned busy_polls = 3;
  bool busy_forever = false;
  unsigned index_width = 8;
  // Options may come in any order, and a repeated one overrides the earlier. An option of the
  // other kind of part, or "busy=" with something that is not a number, ends as an unknown option.
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& option = words[i];
    if (option.starts_with("file=")) {
      file = resolve(base, option.substr(5));
    } else if (words[0] == "eeprom" && option == "busy=forever") {
      busy_forever = true;
    } else if (words[0] == "eeprom" && option.starts_with("busy=") &&
               parse_number(option.substr(5))) {
      busy_polls = static_cast<unsigned>(*parse_number(option.substr(5)));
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
    bus.parts.push_back(std::make_unique<fake_eeprom>(*address, model->second, std::move(memory),
                                                      file, busy_polls, busy_forever));
  } else {
    const std::optional<unsigned long> size = parse_number(words[2]);
    // 65536 bytes are as many as a 16-bit index can reach.
    if (!size || *size == 0 || *size > 65536) {
      return "expected a device size from 1 to 65536, not " + words[2];
    }
    // Without contents from a file each byte holds the low 8 bits of its offset, so offset 5 holds
    // 5 and offset 300 holds 44. A read from a wrong offset then shows up in the data.
    if (memory.empty()) {
      for (size_t i = 0; i < *size; ++i) {
        memory.push_back(static_cast<uint8_t>(i));
      }
    }
    // Fits file contents to the stated size: a 10-byte file for a size of 16 gains six zero bytes,
    // and a longer one is cut.
    memory.resize(*size);
    bus.parts.push_back(
        std::make_unique<fake_register_device>(*address, index_width, std::move(memory), file));
  }
  return {};
}

std::string configure_locked(bus_state& s, std::string_view configuration,
                             const std::string& base) {
  // The old setup goes first, even if the new text turns out to be wrong. Clearing log_file only
  // stops the logging; the file on disk is left alone.
  s.buses.clear();
  s.log_file.clear();
  s.transactions.clear();
  s.descriptors.clear();  // what they led to is gone; they reach the C library now
  // Keeps a later call from reading FAKE_I2C_BUS over this configuration.
  s.loaded = true;
  std::istringstream lines{std::string(configuration)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // A "#" starts a comment anywhere in the line, and words are split at blanks, so neither can
    // be part of a path.
    std::istringstream fields(line.substr(0, line.find('#')));
    const std::vector<std::string> words{std::istream_iterator<std::string>(fields),
                                         std::istream_iterator<std::string>()};
    std::string problem;
    if (words.empty()) {
      continue;
    } else if (words[0] == "bus" && (words.size() == 2 || words.size() == 3)) {
      auto bus = std::make_unique<fake_bus>();
      bus->path = words[1];
      if (words.size() == 3) {
        bus->access = words[2] == "denied"  ? bus_access::denied
                      : words[2] == "smbus" ? bus_access::smbus_only
                                            : bus_access::normal;
        // An unrecognized word came out as normal above, which is how it is noticed. Hence
        // "normal" is not accepted as an option either; leave the word out instead.
        if (bus->access == bus_access::normal) {
          problem = "unknown bus option " + words[2];
        }
      }
      s.buses.push_back(std::move(bus));
    } else if (words[0] == "log" && words.size() == 2) {
      s.log_file = resolve(base, words[1]);
    } else if (words[0] == "eeprom" || words[0] == "device") {
      // A part belongs to the nearest bus line above it.
      problem = s.buses.empty() ? "a part before the first bus"
                                : parse_part(words, base, *s.buses.back());
    } else {
      problem = "cannot read \"" + line + "\"";
    }
    // Drops the buses built so far, so that a half-read configuration answers nothing. The line
    // number counts comments and empty lines too.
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
  // The flag is set before the file is read, so a call that comes back here during the reading
  // does not start a second load. With the variable unset or empty there are no buses, and every
  // open goes to the C library.
  if (!s.loaded) {
    s.loaded = true;
    if (const char* path = std::getenv("FAKE_I2C_BUS"); path != nullptr && *path != '\0') {
      bool found = false;
      const std::string text = read_whole_file(path, found);
      const std::string configuration_path(path);
      const size_t slash = configuration_path.rfind('/');
      // Relative paths in the file start from its own directory: "/t/bus.conf" gives "/t", and
      // "bus.conf" gives ".".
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

// Compares the path character by character, so another spelling of it or a link to it is not
// recognized and goes to the C library.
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

// The log is opened and closed for each line, so it is up to date after every transaction and
// lines from an earlier run stay in it.
void record(bus_state& s, const std::string& line) {
  s.transactions.push_back(line);
  if (!s.log_file.empty()) {
    std::ofstream(s.log_file, std::ios::app) << line << '\n';
  }
}

// Sets errno and gives the -1 that callers return directly, so nothing runs in between that could
// change errno.
int fail(int error) {
  errno = error;
  return -1;
}

// I2C_RDWR as i2c-dev and an adapter do it: the messages in order, each
// starting with its address; a part that does not acknowledge ends the
// transaction (ENXIO), and the stop ends it for every part that took part.
int transfer(bus_state& s, fake_bus& bus, const i2c_rdwr_ioctl_data* data) {
  if (data == nullptr || data->nmsgs == 0 || data->nmsgs > I2C_RDWR_IOCTL_MAX_MSGS) {
    return fail(EINVAL);
  }
  const std::span<const i2c_msg> messages(data->msgs, data->nmsgs);
  // Checks all messages before the first is carried out: a bad second message must not leave a
  // part changed by the first. A refused request is not recorded.
  for (const i2c_msg& message : messages) {
    if (message.len > 8192 || message.addr > 0x7F || (message.flags & I2C_M_TEN) != 0 ||
        (message.len > 0 && message.buf == nullptr)) {
      return fail(EINVAL);
    }
  }
  std::string line;
  bool acknowledged = true;
  // A set, because one part may take part in several messages but gets a single stop.
  std::set<fake_i2c_part*> involved;
  for (const i2c_msg& message : messages) {
    const bool reading = (message.flags & I2C_M_RD) != 0;
    // Writing 2 bytes to 0x50 and then reading 16 is recorded as "W50:2 R50:16 ok".
    line.append(reading ? "R" : "W")
        .append(hex_byte(message.addr))
        .append(":")
        .append(std::to_string(message.len))
        .append(" ");
    // Messages after a missing acknowledge are still put in the line, which shows the whole
    // request, but reach no part.
    if (!acknowledged) {
      continue;
    }
    fake_i2c_part* part = bus.part_at(static_cast<uint8_t>(message.addr));
    // Asked for every message, even an empty one, so a write of length 0 works as a poll of the
    // address.
    if (part == nullptr || !part->acknowledge()) {
      acknowledged = false;
      continue;
    }
    involved.insert(part);
    const auto address = static_cast<uint8_t>(message.addr);
    if (reading) {
      part->read(address, std::span(message.buf, message.len));
    } else {
      part->write(address, std::span<const uint8_t>(message.buf, message.len));
    }
  }
  // Runs after a missing acknowledge too, for the parts that had answered before it. A true result
  // from stop is what leads to saving the memory.
  for (fake_i2c_part* part : involved) {
    if (part->stop()) {
      save_memory(*part);
    }
  }
  // Recorded before fail sets errno, since writing the log may change it. On success the caller
  // gets the number of messages, as from the real ioctl.
  record(s, line + (acknowledged ? "ok" : "nack"));
  return acknowledged ? static_cast<int>(messages.size()) : fail(ENXIO);
}

int open_bus(const char* path, int flags, open_function next, mode_t mode) {
  bus_state& s = loaded_state();
  const std::lock_guard guard(s.lock);
  if (next == nullptr) {
    return fail(ENOSYS);
  }
  // Any path that is not a fake bus, null included, goes on to the C library function the caller
  // chose.
  fake_bus* bus = path == nullptr ? nullptr : bus_named(s, path);
  if (bus == nullptr) {
    return next(path, flags, mode);
  }
  if (bus->access == bus_access::denied) {
    return fail(EACCES);
  }
  // A real descriptor, so that its number is unique and closing it works.
  const int fd = real_open()("/dev/null", O_RDWR | (flags & O_CLOEXEC));
  // A failed open leaves no entry; its errno goes to the caller.
  if (fd >= 0) {
    s.descriptors[fd] = bus;
  }
  return fd;
}

// The mode may be read only when the caller passed one, which is with O_CREAT or O_TMPFILE.
// O_TMPFILE consists of several bits, one shared with O_DIRECTORY, so all of them have to match.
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

// The third argument is taken as a pointer whatever the request and handed on unchanged for other
// descriptors.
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
  fake_bus& bus = *found->second;
  switch (request) {
    // A program that asks for the functions first can tell from the missing I2C_FUNC_I2C that
    // I2C_RDWR will be refused.
    case I2C_FUNCS:
      *static_cast<unsigned long*>(argument) = bus.access == bus_access::smbus_only
                                                   ? I2C_FUNC_SMBUS_BYTE | I2C_FUNC_SMBUS_BYTE_DATA
                                                   : I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
      return 0;
    case I2C_RDWR:
      if (bus.access == bus_access::smbus_only) {
        return fail(EOPNOTSUPP);
      }
      return transfer(s, bus, static_cast<const i2c_rdwr_ioctl_data*>(argument));
    // Only the two requests above are simulated; others, such as I2C_SLAVE, get ENOTTY.
    default:
      return fail(ENOTTY);
  }
}

int close(int fd) {
  // Uses state rather than loaded_state, as closing a descriptor is no reason to read the
  // configuration.
  bus_state& s = state();
  {
    const std::lock_guard guard(s.lock);
    // Erased before the real close: afterwards another thread could be given the same number for a
    // bus, and its new entry would be lost. For other descriptors this does nothing.
    s.descriptors.erase(fd);
  }
  return real_close()(fd);
}

}  // extern "C"

namespace fake_i2c_bus {

// Returns an empty string on success, otherwise the line and its problem. Called before any bus is
// used, it takes the place of FAKE_I2C_BUS; called later, it replaces what was loaded.
std::string configure(std::string_view configuration, const std::string& base_directory) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return configure_locked(s, configuration, base_directory);
}

std::vector<std::string> transactions() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  // A copy, because the lock is released on return and other threads may add lines.
  return s.transactions;
}

// Gives the contents as they are now, without going through a transaction. Empty when no such bus
// or part exists.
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

// Counts descriptors of fake buses only, so a test can see whether each was closed. After
// configure it starts again at 0.
size_t open_descriptors() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.descriptors.size();
}

}  // namespace fake_i2c_bus
