#include "board/linux_i2c/i2c_bus.h"

#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>

#include "files/open_file.h"

namespace {

// The length field has 16 bits, so the size must have passed fits before this cast. The message
// only borrows the bytes, which must outlive the ioctl.
i2c_msg write_message(uint8_t address, std::span<const uint8_t> bytes) {
  // The kernel only reads from a write message's buffer.
  return {address, 0, static_cast<__u16>(bytes.size()), const_cast<uint8_t*>(bytes.data())};
}

// I2C_M_RD has the kernel fill the caller's buffer directly; the same size limit holds.
i2c_msg read_message(uint8_t address, std::span<uint8_t> bytes) {
  return {address, I2C_M_RD, static_cast<__u16>(bytes.size()), bytes.data()};
}

bool fits(std::span<const uint8_t> bytes) { return bytes.size() <= i2c_max_message_bytes; }

// Unlike fits, this refuses an empty span as well.
bool fits_block(std::span<const uint8_t> bytes) {
  return !bytes.empty() && bytes.size() <= smbus_max_block_bytes;
}

// Seven bits: 0x7F is the highest address let through, 0x80 the first refused.
bool valid(uint8_t address) { return address <= 0x7F; }

// How the kernel's sysfs names a part: "BUS-00AA", the bus number taken from
// the device file's name (i2c-N) where it has one.
std::string sysfs_part_name(const std::string& path, uint8_t address) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  const std::string name = path.substr(path.rfind('/') + 1);
  // The size test is needed because all_of is true for an empty range: a bare "i2c-" would
  // otherwise count as numbered.
  const bool numbered =
      name.starts_with("i2c-") && name.size() > 4 &&
      std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
  char part[8];
  std::snprintf(part, sizeof part, "-%04x", address);
  // "/dev/i2c-1" with 0x50 gives "1-0050"; a path without a bus number keeps the letter, "N-0050".
  return (numbered ? name.substr(4) : std::string("N")) + part;
}

struct function_name {
  unsigned long function;
  const char* name;
};

// The order decides which of several missing functions require names. A bit without a row here is
// not noticed by require.
constexpr function_name function_names[] = {
    {I2C_FUNC_I2C, "plain I2C transfers"},
    {I2C_FUNC_SMBUS_READ_BYTE, "SMBus read byte"},
    {I2C_FUNC_SMBUS_WRITE_BYTE, "SMBus write byte"},
    {I2C_FUNC_SMBUS_READ_BYTE_DATA, "SMBus read byte data"},
    {I2C_FUNC_SMBUS_WRITE_BYTE_DATA, "SMBus write byte data"},
    {I2C_FUNC_SMBUS_READ_WORD_DATA, "SMBus read word data"},
    {I2C_FUNC_SMBUS_WRITE_WORD_DATA, "SMBus write word data"},
    {I2C_FUNC_SMBUS_READ_I2C_BLOCK, "SMBus I2C block read"},
    {I2C_FUNC_SMBUS_WRITE_I2C_BLOCK, "SMBus I2C block write"},
};

// Repeats the call while a signal interrupts it. On failure errno is still that of the last
// attempt, so callers must read it before they call anything else.
template <class Call>
int retry_interrupted(Call call) {
  int result = 0;
  while ((result = call()) < 0 && errno == EINTR) {
  }
  return result;
}

}  // namespace

std::string i2c_address_text(uint8_t address) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", address);
  return text;
}

// Builds the message in one buffer, because index and data have to follow each other in a single
// write message. Any width other than 16 sends one index byte.
std::vector<uint8_t> i2c_indexed_bytes(uint32_t index, unsigned index_width,
                                       std::span<const uint8_t> data) {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + data.size());
  if (index_width == 16) {
    // Index 0x0140 goes out as 0x01, then 0x40.
    bytes.push_back(static_cast<uint8_t>(index >> 8));
  }
  bytes.push_back(static_cast<uint8_t>(index));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

board_outcome i2c_bus::open(const named_file& name, const std::string& path,
                            std::optional<i2c_bus>& bus) {
  // Like every file the board opens: a terminal named here neither blocks the
  // open nor becomes the controlling terminal. Transfers then wait as usual.
  owned_handle fd = open_name(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (!fd.is_open()) {
    return board_failure::of_file(path, "cannot open", fd.failure());
  }
  if (std::optional<file_failure> failure = make_blocking(fd)) {
    return board_failure::of_file(path, "cannot open", *failure);
  }
  unsigned long functions = 0;
  if (ioctl(fd.native(), I2C_FUNCS, &functions) != 0) {
    return board_failure::of_system(path, "not an I2C adapter", errno);
  }
  bus.emplace(i2c_bus(std::move(fd), path, functions));
  return std::nullopt;
}

// Looks for the first table row that is both asked for and lacking, so one missing function is
// reported even if several are.
board_outcome i2c_bus::require(unsigned long functions) const {
  const auto missing = std::find_if(
      std::begin(function_names), std::end(function_names),
      [&](const function_name& f) { return (functions & f.function) != 0 && !has(f.function); });
  if (missing == std::end(function_names)) {
    return std::nullopt;
  }
  return board_failure::told(path_ + ": the adapter cannot do " + missing->name);
}

// A missing acknowledge returns before note_gone: it speaks of the part, not of the adapter. Other
// errors get a line and may mark the adapter as gone.
board_outcome i2c_bus::outcome_of_error(uint8_t address, int error) const {
  // Adapters report a missing acknowledge as one of these.
  if (error == ENXIO || error == EREMOTEIO) {
    return board_failure::kept_silent(silence::no_answer);
  }
  note_gone(error);
  return refused(address, error);
}

board_outcome i2c_bus::refused(uint8_t address, int error) const {
  too_long_ = error == EOPNOTSUPP;
  return board_failure::of_system(path_, "transfer with " + i2c_address_text(address) + " failed",
                                  error);
}

// Once set, the mark stays for the life of the object; a later call that succeeds does not clear
// it.
void i2c_bus::note_gone(int error) const {
  // What i2c-dev and USB bridges answer once the adapter is unplugged.
  if (error == ENODEV || error == ESHUTDOWN) {
    gone_ = true;
  }
}

board_outcome i2c_bus::check(uint8_t address, std::span<const uint8_t> sent,
                             std::span<const uint8_t> received) const {
  too_long_ = false;
  if (!valid(address)) {
    return refused(address, EINVAL);
  }
  if (!fits(sent) || !fits(received)) {
    return refused(address, EMSGSIZE);
  }
  return std::nullopt;
}

board_outcome i2c_bus::transfer(uint8_t address, std::span<i2c_msg> messages) const {
  i2c_rdwr_ioctl_data data{messages.data(), static_cast<__u32>(messages.size())};
  const int result = retry_interrupted([&] { return ioctl(fd_.native(), I2C_RDWR, &data); });
  if (result < 0) {
    return outcome_of_error(address, errno);
  }
  if (result != static_cast<int>(messages.size())) {
    return board_failure::kept_silent(silence::no_answer);
  }
  return std::nullopt;
}

board_outcome i2c_bus::write(uint8_t address, std::span<const uint8_t> bytes) const {
  if (board_outcome refusal = check(address, bytes)) {
    return refusal;
  }
  i2c_msg messages[] = {write_message(address, bytes)};
  return transfer(address, messages);
}

// Both messages go in one array and so in one call; two separate calls would put a stop between
// them and let other traffic in before the read.
board_outcome i2c_bus::write_then_read(uint8_t address, std::span<const uint8_t> sent,
                                       std::span<uint8_t> received) const {
  if (board_outcome refusal = check(address, sent, received)) {
    return refusal;
  }
  i2c_msg messages[] = {write_message(address, sent), read_message(address, received)};
  return transfer(address, messages);
}

board_outcome i2c_bus::read(uint8_t address, std::span<uint8_t> received) const {
  // The empty braces stand for sent, so that the size test falls on received.
  if (board_outcome refusal = check(address, {}, received)) {
    return refusal;
  }
  i2c_msg messages[] = {read_message(address, received)};
  return transfer(address, messages);
}

board_outcome i2c_bus::address_part(uint8_t address) const {
  if (addressed_ == address) {
    return std::nullopt;
  }
  if (ioctl(fd_.native(), I2C_SLAVE, static_cast<unsigned long>(address)) != 0) {
    const int error = errno;
    if (error == EBUSY) {
      return board_failure::told(
          path_ + ": " + i2c_address_text(address) +
          " is in use by a kernel driver (reach it through /sys/bus/i2c/devices/" +
          sysfs_part_name(path_, address) + "/eeprom)");
    }
    note_gone(error);
    return board_failure::of_system(path_, "cannot address " + i2c_address_text(address), error);
  }
  addressed_ = address;
  return std::nullopt;
}

board_outcome i2c_bus::smbus(uint8_t address, uint8_t read_write, uint8_t command, uint32_t size,
                             i2c_smbus_data* data) const {
  if (board_outcome refusal = check(address)) {
    return refusal;
  }
  if (board_outcome failure = address_part(address)) {
    return failure;
  }
  i2c_smbus_ioctl_data call{read_write, command, size, data};
  if (retry_interrupted([&] { return ioctl(fd_.native(), I2C_SMBUS, &call); }) < 0) {
    return outcome_of_error(address, errno);
  }
  return std::nullopt;
}

// The pointer to member picks which part of the union holds the answer, so bytes and words share
// this one path.
template <class Value>
board_outcome i2c_bus::smbus_read(uint8_t address, uint8_t command, uint32_t size,
                                  Value i2c_smbus_data::*field, Value& value) const {
  i2c_smbus_data data{};
  board_outcome outcome = smbus(address, I2C_SMBUS_READ, command, size, &data);
  // Assigned on failure too, from data zeroed above; the outcome, not value, tells whether the
  // read worked.
  value = data.*field;
  return outcome;
}

template <class Value>
board_outcome i2c_bus::smbus_write(uint8_t address, uint8_t command, uint32_t size,
                                   Value i2c_smbus_data::*field, Value value) const {
  i2c_smbus_data data{};
  // Only the member that matches size may be set, since all of them share the same storage.
  data.*field = value;
  return smbus(address, I2C_SMBUS_WRITE, command, size, &data);
}

board_outcome i2c_bus::smbus_read_byte(uint8_t address, uint8_t& value) const {
  // Command 0 is a filler: this call sends no command byte.
  return smbus_read(address, 0, I2C_SMBUS_BYTE, &i2c_smbus_data::byte, value);
}

board_outcome i2c_bus::smbus_write_byte(uint8_t address, uint8_t value) const {
  // The byte goes in the command; there is no data.
  return smbus(address, I2C_SMBUS_WRITE, value, I2C_SMBUS_BYTE, nullptr);
}

board_outcome i2c_bus::smbus_read_byte_data(uint8_t address, uint8_t command,
                                            uint8_t& value) const {
  return smbus_read(address, command, I2C_SMBUS_BYTE_DATA, &i2c_smbus_data::byte, value);
}

board_outcome i2c_bus::smbus_write_byte_data(uint8_t address, uint8_t command,
                                             uint8_t value) const {
  return smbus_write(address, command, I2C_SMBUS_BYTE_DATA, &i2c_smbus_data::byte, value);
}

board_outcome i2c_bus::smbus_read_word_data(uint8_t address, uint8_t command,
                                            uint16_t& word) const {
  return smbus_read(address, command, I2C_SMBUS_WORD_DATA, &i2c_smbus_data::word, word);
}

board_outcome i2c_bus::smbus_write_word_data(uint8_t address, uint8_t command,
                                             uint16_t word) const {
  return smbus_write(address, command, I2C_SMBUS_WORD_DATA, &i2c_smbus_data::word, word);
}

board_outcome i2c_bus::smbus_read_i2c_block(uint8_t address, uint8_t command,
                                            std::span<uint8_t> received) const {
  // Tested here because the 32-byte limit is tighter than the one in check, and before the size is
  // narrowed to the length byte.
  if (!fits_block(received)) {
    return refused(address, EMSGSIZE);
  }
  // The first byte asks for the length; the kernel puts what it read after it.
  i2c_smbus_data data{};
  data.block[0] = static_cast<uint8_t>(received.size());
  board_outcome outcome = smbus(address, I2C_SMBUS_READ, command, I2C_SMBUS_I2C_BLOCK_DATA, &data);
  if (!outcome) {
    // Copied only on success, so a failed call leaves the caller's buffer untouched. The data
    // starts after the length byte, hence the + 1.
    std::copy_n(data.block + 1, received.size(), received.begin());
  }
  return outcome;
}

board_outcome i2c_bus::smbus_write_i2c_block(uint8_t address, uint8_t command,
                                             std::span<const uint8_t> bytes) const {
  if (!fits_block(bytes)) {
    return refused(address, EMSGSIZE);
  }
  i2c_smbus_data data{};
  data.block[0] = static_cast<uint8_t>(bytes.size());
  // Three bytes AA BB CC make the block 03 AA BB CC.
  std::copy(bytes.begin(), bytes.end(), data.block + 1);
  return smbus(address, I2C_SMBUS_WRITE, command, I2C_SMBUS_I2C_BLOCK_DATA, &data);
}
