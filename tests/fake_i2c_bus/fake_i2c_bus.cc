#include "tests/fake_i2c_bus/fake_i2c_bus.h"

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
#include <mutex>
#include <optional>
#include <span>

#include "board/i2c_core/i2c_functions.h"
#include "tests/fake_i2c_bus/fake_i2c_wire.h"

namespace {

// What a plain I2C adapter reports: i2c-core emulates the SMBus calls on it.
constexpr unsigned long plain_adapter_functions = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;

// The kernel's bits are the library's (board/i2c_core/i2c_functions.h),
// which the wire's SMBus-only adapters report.
static_assert(I2C_FUNC_SMBUS_I2C_BLOCK ==
              (i2c_func_smbus_read_i2c_block | i2c_func_smbus_write_i2c_block));

unsigned long functions_of(const fake_bus& bus) {
  return bus.smbus_only ? *bus.smbus_only : plain_adapter_functions;
}

// An open bus: i2c-dev keeps the part that I2C_SLAVE chose per descriptor.
struct descriptor {
  // Not owned: configure_locked clears the descriptors together with the buses they point to.
  fake_bus* bus;
  uint8_t address = 0;
  bool unplugged = false;  // its adapter is gone: every ioctl fails with ENODEV
};

struct bus_state {
  std::recursive_mutex lock;
  bool loaded = false;  // from FAKE_I2C_BUS or by configure
  fake_i2c_wire wire;
  std::map<int, descriptor> descriptors;
  size_t opens = 0;
};

bus_state& state() {
  static bus_state* the_state = new bus_state;  // never destroyed: calls may come late at exit
  return *the_state;
}

// RTLD_NEXT looks past the object this code is in; a plain call by name would end up in the
// functions below again. The result is null when no further definition exists.
template <class Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using open_function = int (*)(const char*, int, ...);
using openat_function = int (*)(int, const char*, int, ...);
using ioctl_function = int (*)(int, unsigned long, ...);
using close_function = int (*)(int);

// The lookup is done once, at the first call, and kept. The same holds for the three functions
// after it.
open_function real_open() {
  static const open_function function = next_definition<open_function>("open");
  return function;
}

open_function real_open64() {
  static const open_function function = next_definition<open_function>("open64");
  return function;
}

openat_function real_openat() {
  static const openat_function function = next_definition<openat_function>("openat");
  return function;
}

openat_function real_openat64() {
  static const openat_function function = next_definition<openat_function>("openat64");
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

std::string configure_locked(bus_state& s, std::string_view configuration,
                             const std::string& base) {
  s.descriptors.clear();  // what they led to is gone; they reach the C library now
  s.opens = 0;
  s.loaded = true;
  return s.wire.configure(configuration, base);
}

// The configuration from FAKE_I2C_BUS, read at the first call that needs it.
// A configuration that cannot be used stops the program: a test must not run
// on another bus than it asked for.
bus_state& loaded_state() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  if (!s.loaded) {
    // Set before the file is read, so that an open made during the reading finds the state loaded
    // and does not start over.
    s.loaded = true;
    if (const char* path = std::getenv("FAKE_I2C_BUS"); path != nullptr && *path != '\0') {
      bool found = false;
      const std::string text = read_whole_file(path, found);
      const std::string configuration_path(path);
      // Relative names in the configuration count from its own folder: for "conf/bus.txt" the base
      // is "conf", and for "bus.txt" it is ".".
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

int fail(int error) {
  errno = error;
  return -1;
}

int run(bus_state& s, fake_bus& bus, std::span<const fake_i2c_message> messages) {
  if (bus.too_long(messages)) {
    return fail(EOPNOTSUPP);
  }
  return s.wire.run(bus, messages) ? static_cast<int>(messages.size()) : fail(ENXIO);
}

// I2C_RDWR as i2c-dev checks it.
int transfer(bus_state& s, fake_bus& bus, const i2c_rdwr_ioctl_data* data) {
  if ((functions_of(bus) & I2C_FUNC_I2C) == 0) {
    return fail(EOPNOTSUPP);
  }
  if (data == nullptr || data->nmsgs == 0 || data->nmsgs > I2C_RDWR_IOCTL_MAX_MSGS) {
    return fail(EINVAL);
  }
  std::vector<fake_i2c_message> messages;
  for (const i2c_msg& message : std::span(data->msgs, data->nmsgs)) {
    if (message.len > 8192 || message.addr > 0x7F || (message.flags & I2C_M_TEN) != 0 ||
        (message.len > 0 && message.buf == nullptr)) {
      return fail(EINVAL);
    }
    messages.push_back({static_cast<uint8_t>(message.addr),
                        (message.flags & I2C_M_RD) != 0,
                        {message.buf, message.len}});
  }
  return run(s, bus, messages);
}

// The function an SMBus call needs (0: a call i2c-dev does not know).
unsigned long smbus_function(const i2c_smbus_ioctl_data& call) {
  // Quick has one bit for both directions, while the other calls have separate ones, so an adapter
  // may offer reading without writing.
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
  if ((functions_of(*open_bus.bus) & function) != function) {
    return fail(EOPNOTSUPP);
  }
  if (call->size != I2C_SMBUS_QUICK && call->data == nullptr &&
      !(call->size == I2C_SMBUS_BYTE && call->read_write == I2C_SMBUS_WRITE)) {
    return fail(EINVAL);
  }
  const bool reading = call->read_write == I2C_SMBUS_READ;
  std::span<uint8_t> data;
  fake_smbus_size size = fake_smbus_size::quick;
  switch (call->size) {
    case I2C_SMBUS_BYTE:
      size = fake_smbus_size::byte;
      data = reading ? std::span(&call->data->byte, 1) : std::span<uint8_t>();
      break;
    case I2C_SMBUS_BYTE_DATA:
      size = fake_smbus_size::byte_data;
      data = std::span(&call->data->byte, 1);
      break;
    case I2C_SMBUS_WORD_DATA:
      size = fake_smbus_size::word_data;
      data = std::span(call->data->block, 2);  // the word, in the machine's (little) order
      break;
    case I2C_SMBUS_I2C_BLOCK_DATA:
      // The first byte is the length; the bytes follow it.
      if (call->data->block[0] > I2C_SMBUS_BLOCK_MAX) {
        return fail(EINVAL);
      }
      size = fake_smbus_size::i2c_block;
      data = std::span(call->data->block + 1, call->data->block[0]);
      break;
  }
  uint8_t out[1 + I2C_SMBUS_BLOCK_MAX];
  const std::optional<std::vector<fake_i2c_message>> messages =
      fake_i2c_wire::smbus_messages(open_bus.address, reading, call->command, size, data, out);
  if (!messages) {
    return fail(EINVAL);
  }
  return run(s, *open_bus.bus, *messages) < 0 ? -1 : 0;
}

// I2C_SLAVE and I2C_SLAVE_FORCE: a part that a kernel driver owns is taken
// only by force.
int address_part(descriptor& open_bus, unsigned long address, bool force) {
  if (address > 0x7F) {
    return fail(EINVAL);
  }
  // An address without a part is accepted; that nothing is there shows only when a transaction
  // gets no acknowledge.
  const fake_i2c_part* part = open_bus.bus->part_at(static_cast<uint8_t>(address));
  if (!force && part != nullptr && part->driven()) {
    return fail(EBUSY);
  }
  // Reached only when the address is accepted, so a refused call leaves the earlier choice in
  // force.
  open_bus.address = static_cast<uint8_t>(address);
  return 0;
}

// The fake bus named path, when a bus open is asked of it: a name opened
// only as a place (O_PATH) is not the bus opened.
fake_bus* opened_bus(bus_state& s, const std::string& path, int flags) {
  return (flags & O_PATH) == O_PATH ? nullptr : s.wire.bus_named(path);
}

// A real descriptor for the bus, so that its number is unique and closing it works.
int open_fake(bus_state& s, fake_bus& bus, int flags) {
  if (bus.denied) {
    return fail(EACCES);
  }
  const int fd = real_open()("/dev/null", O_RDWR | (flags & O_CLOEXEC));
  if (fd >= 0) {
    s.descriptors[fd] = descriptor{&bus};
    ++s.opens;
  }
  return fd;
}

int open_bus(const char* path, int flags, open_function next, mode_t mode) {
  bus_state& s = loaded_state();
  const std::lock_guard guard(s.lock);
  if (next == nullptr) {
    return fail(ENOSYS);
  }
  fake_bus* bus = path == nullptr ? nullptr : opened_bus(s, path, flags);
  return bus == nullptr ? next(path, flags, mode) : open_fake(s, *bus, flags);
}

// The path that name opened from the folder directory stands for.
std::string path_at(int directory, const char* name) {
  if (name[0] == '/' || directory == AT_FDCWD) {
    return name;
  }
  char folder[4096];
  const std::string self = "/proc/self/fd/" + std::to_string(directory);
  const ssize_t length = readlink(self.c_str(), folder, sizeof folder);
  if (length <= 0) {
    return name;
  }
  return std::string(folder, static_cast<size_t>(length)) + "/" + name;
}

int open_bus_at(int directory, const char* path, int flags, openat_function next, mode_t mode) {
  bus_state& s = loaded_state();
  const std::lock_guard guard(s.lock);
  if (next == nullptr) {
    return fail(ENOSYS);
  }
  fake_bus* bus = path == nullptr ? nullptr : opened_bus(s, path_at(directory, path), flags);
  if (bus == nullptr && path != nullptr && directory != AT_FDCWD && (flags & O_PATH) != O_PATH) {
    bus = s.wire.bus_reached(path_at(directory, path));
  }
  return bus == nullptr ? next(directory, path, flags, mode) : open_fake(s, *bus, flags);
}

mode_t mode_argument(int flags, va_list arguments) {
  // The caller passes a mode only with these flags, and reading an argument that was not passed is
  // undefined. O_TMPFILE consists of several bits, one of them O_DIRECTORY, so all of them are
  // compared; otherwise opening a plain directory would match.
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

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  return open_bus_at(directory, path, flags, real_openat(), mode);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  return open_bus_at(directory, path, flags, real_openat64(), mode);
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
      *static_cast<unsigned long*>(argument) = functions_of(*open_bus.bus);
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
  // The configuration need not be loaded here, since no descriptor can be registered before it is.
  bus_state& s = state();
  {
    const std::lock_guard guard(s.lock);
    // Forgotten before the real close: once that has returned, another thread may be given the
    // same number for a new bus, and erasing afterwards would remove its entry.
    s.descriptors.erase(fd);
  }
  return real_close()(fd);
}

}  // extern "C"

namespace fake_i2c_bus {

std::string configure(std::string_view configuration, const std::string& base_directory) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  // Descriptors still open from the earlier configuration are no longer counted or treated as
  // buses, but they remain valid for close().
  return configure_locked(s, configuration, base_directory);
}

std::vector<std::string> transactions() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.wire.transactions();
}

std::vector<uint8_t> memory(std::string_view path, uint8_t address) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.wire.memory(path, address);
}

size_t open_descriptors() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  return s.descriptors.size();
}

size_t opens() {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  // Closing does not lower this count, unlike open_descriptors(); only a new configuration resets
  // it.
  return s.opens;
}

void unplug(std::string_view path) {
  bus_state& s = state();
  const std::lock_guard guard(s.lock);
  // Only descriptors open at this moment are marked. They stay registered until they are closed,
  // and opening the path again gives one that works.
  for (auto& [fd, open_bus] : s.descriptors) {
    if (open_bus.bus->path == path) {
      open_bus.unplugged = true;
    }
  }
}

}  // namespace fake_i2c_bus
