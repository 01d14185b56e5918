/*
 * Carries the library's messages and SMBus calls to the kernel through ioctl on one open bus
 * device file. Opening asks the adapter for its functions before an i2c_dev_adapter exists, so an
 * adapter object stands for a file that answered as an I2C bus. Plain transfers carry their
 * addresses in the messages, while an SMBus call first needs the part's address set on the
 * descriptor, which is remembered between calls. Errors of both kinds of transfer go through one
 * function that tells a silent part from a lost adapter or a refused length.
 */
#include "board/linux_i2c/i2c_dev_adapter.h"

#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "board/linux_i2c/i2c_dev_name.h"
#include "files/error_text.h"
#include "files/open_file.h"

// The library speaks the kernel's own bits.
static_assert(i2c_func_plain == I2C_FUNC_I2C);
// The mask that I2C_FUNCS reports is handed on unconverted by functionality(), so a differing bit
// would make callers test for the wrong ability.
static_assert(i2c_func_smbus_quick == I2C_FUNC_SMBUS_QUICK);
static_assert(i2c_func_smbus_read_byte == I2C_FUNC_SMBUS_READ_BYTE);
static_assert(i2c_func_smbus_write_byte == I2C_FUNC_SMBUS_WRITE_BYTE);
static_assert(i2c_func_smbus_read_byte_data == I2C_FUNC_SMBUS_READ_BYTE_DATA);
static_assert(i2c_func_smbus_write_byte_data == I2C_FUNC_SMBUS_WRITE_BYTE_DATA);
static_assert(i2c_func_smbus_read_word_data == I2C_FUNC_SMBUS_READ_WORD_DATA);
static_assert(i2c_func_smbus_write_word_data == I2C_FUNC_SMBUS_WRITE_WORD_DATA);
static_assert(i2c_func_smbus_read_i2c_block == I2C_FUNC_SMBUS_READ_I2C_BLOCK);
static_assert(i2c_func_smbus_write_i2c_block == I2C_FUNC_SMBUS_WRITE_I2C_BLOCK);
static_assert(i2c_max_message_bytes == 8192);  // i2c-dev's own limit
// smbus_transfer copies into the kernel's fixed block without a length check of its own, and
// relies on this limit being the kernel's.
static_assert(smbus_max_block_bytes == I2C_SMBUS_BLOCK_MAX);

namespace {

// How the kernel's sysfs names a part: "BUS-00AA", the bus number taken from
// the device file's name (i2c-N) where it has one.
std::string sysfs_part_name(const std::string& path, uint8_t address) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  char part[8];
  std::snprintf(part, sizeof part, "-%04x", address);
  return (is_i2c_dev_name(name) ? name.substr(i2c_dev_prefix.size()) : std::string("N")) + part;
}

// Makes the call anew for as long as a signal interrupts it. On a negative result errno is still
// that of the last call, for the caller to read.
template <class Call>
int retry_interrupted(Call call) {
  int result = 0;
  while ((result = call()) < 0 && errno == EINTR) {
  }
  return result;
}

uint32_t smbus_size(smbus_protocol protocol) {
  switch (protocol) {
    case smbus_protocol::byte:
      return I2C_SMBUS_BYTE;
    case smbus_protocol::byte_data:
      return I2C_SMBUS_BYTE_DATA;
    case smbus_protocol::word_data:
      return I2C_SMBUS_WORD_DATA;
    case smbus_protocol::i2c_block:
      return I2C_SMBUS_I2C_BLOCK_DATA;
  }
  // Reached only by a value that no case names. The switch has no default, so the compiler can
  // warn of an enumerator left out.
  return I2C_SMBUS_BYTE;
}

class i2c_dev_adapter final : public i2c_adapter {
 public:
  i2c_dev_adapter(owned_handle fd, std::string path, uint32_t functions, i2c_dev_quirks quirks)
      : fd_(std::move(fd)), path_(std::move(path)), functions_(functions), quirks_(quirks) {}

  const std::string& name() const override { return path_; }
  uint32_t functionality() const override { return functions_; }
  // This is the limit of the i2c-dev interface; an adapter that takes less shows it only by
  // refusing a transfer.
  size_t max_message_bytes() const override { return i2c_max_message_bytes; }
  board_outcome transfer(std::span<const i2c_message> messages) override;
  board_outcome smbus_transfer(const smbus_call& call) override;
  bool write_then_read_is_whole() const override { return quirks_.write_then_read_is_whole; }

 private:
  board_outcome address_part(uint8_t address);
  board_outcome outcome_of_error(uint8_t address, int error);

  owned_handle fd_;
  std::string path_;
  uint32_t functions_;
  i2c_dev_quirks quirks_;
  // No uint8_t equals -1, so the first SMBus call sets its address even when that is 0.
  int addressed_ = -1;  // the part I2C_SLAVE set, -1 before the first
};

// Only a missing acknowledge returns early. A lost adapter or a refused length is noted for
// whoever drives the adapter, and the failure line is still returned.
board_outcome i2c_dev_adapter::outcome_of_error(uint8_t address, int error) {
  // Adapters report a missing acknowledge as one of these.
  if (error == ENXIO || error == EREMOTEIO) {
    return board_failure::kept_silent(silence::no_answer);
  }
  // What i2c-dev and USB bridges answer once the adapter is unplugged.
  if (error == ENODEV || error == ESHUTDOWN) {
    note_gone();
  }
  if (error == EOPNOTSUPP && quirks_.eopnotsupp_is_too_long) {
    note_refused_too_long();
  }
  return failed_transfer(address, error_text(error));
}

// Needs at least one message, because a failure is reported under the first one's address. The
// kernel reads and fills the callers' buffers directly, so nothing is copied back.
board_outcome i2c_dev_adapter::transfer(std::span<const i2c_message> messages) {
  std::vector<i2c_msg> kernel_messages;
  for (const i2c_message& message : messages) {
    kernel_messages.push_back({message.address, static_cast<__u16>(message.read ? I2C_M_RD : 0),
                               static_cast<__u16>(message.bytes.size()), message.bytes.data()});
  }
  i2c_rdwr_ioctl_data data{kernel_messages.data(), static_cast<__u32>(kernel_messages.size())};
  const int result = retry_interrupted([&] { return ioctl(fd_.native(), I2C_RDWR, &data); });
  if (result < 0) {
    return outcome_of_error(messages.front().address, errno);
  }
  // I2C_RDWR returns how many messages were carried out. A write then a read that gives 1 instead
  // of 2 stopped midway and counts as no answer.
  if (result != static_cast<int>(messages.size())) {
    return board_failure::kept_silent(silence::no_answer);
  }
  return std::nullopt;
}

board_outcome i2c_dev_adapter::address_part(uint8_t address) {
  if (addressed_ == address) {
    return std::nullopt;
  }
  if (ioctl(fd_.native(), I2C_SLAVE, static_cast<unsigned long>(address)) != 0) {
    // Kept at once, because building the text below may change errno. addressed_ is set only on
    // success, so a refused address is tried again by the next call.
    const int error = errno;
    if (error == EBUSY) {
      return board_failure::told(
          path_ + ": " + i2c_address_text(address) +
          " is in use by a kernel driver (reach it through /sys/bus/i2c/devices/" +
          sysfs_part_name(path_, address) + "/eeprom)");
    }
    if (error == ENODEV || error == ESHUTDOWN) {
      note_gone();
    }
    return board_failure::of_system(path_, "cannot address " + i2c_address_text(address), error);
  }
  addressed_ = address;
  return std::nullopt;
}

board_outcome i2c_dev_adapter::smbus_transfer(const smbus_call& call) {
  if (board_outcome failure = address_part(call.address)) {
    return failure;
  }
  // A block's first byte is its length; the kernel puts what it read after it.
  i2c_smbus_data data{};
  const bool block = call.protocol == smbus_protocol::i2c_block;
  // For a block of 4 bytes, block[0] holds 4 and the data lies in block[1] to block[4]. The length
  // is set for reads too, since it tells the kernel how many bytes to fetch.
  uint8_t* const bytes = block ? data.block + 1 : data.block;
  if (block) {
    data.block[0] = static_cast<uint8_t>(call.data.size());
  }
  if (!call.read) {
    std::copy(call.data.begin(), call.data.end(), bytes);
  }
  // A "write byte" has no data: its byte is the command.
  const bool no_data = !call.read && call.protocol == smbus_protocol::byte;
  i2c_smbus_ioctl_data request{static_cast<__u8>(call.read ? I2C_SMBUS_READ : I2C_SMBUS_WRITE),
                               call.command, smbus_size(call.protocol), no_data ? nullptr : &data};
  if (retry_interrupted([&] { return ioctl(fd_.native(), I2C_SMBUS, &request); }) < 0) {
    return outcome_of_error(call.address, errno);
  }
  if (call.read) {
    // Copied only after success, so a failed read leaves the caller's bytes as they were.
    std::copy_n(bytes, call.data.size(), call.data.begin());
  }
  return std::nullopt;
}

}  // namespace

board_outcome open_i2c_dev_adapter(const named_file& name, const std::string& path,
                                   std::unique_ptr<i2c_adapter>& adapter, i2c_dev_quirks quirks) {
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
  // Doubles as the test for an I2C adapter: /dev/null opens but does not know this request.
  // adapter is still untouched on this path.
  if (ioctl(fd.native(), I2C_FUNCS, &functions) != 0) {
    return board_failure::of_system(path, "not an I2C adapter", errno);
  }
  adapter = std::make_unique<i2c_dev_adapter>(std::move(fd), path, static_cast<uint32_t>(functions),
                                              quirks);
  return std::nullopt;
}

i2c_adapter_opener i2c_dev_opener(named_file name, std::string path, i2c_dev_quirks quirks) {
  // The closure owns its name and path and only reads them, so it can outlive the caller's strings
  // and open the bus again.
  return [name = std::move(name), path = std::move(path),
          quirks](std::unique_ptr<i2c_adapter>& adapter) {
    return open_i2c_dev_adapter(name, path, adapter, quirks);
  };
}
