/*
 * Answers I2C and SMBus transfers from a configured in-memory wire, and lets a test unplug an
 * adapter while code is using it. An opener finds its bus by path and makes an adapter with a
 * plug: the adapter owns the plug, plugs_ refers to it weakly, and unplug and unplug_after change
 * it from outside. Both kinds of transfer check the needed function, put their request into wire
 * messages and end in the same run, which decides on unplugging, then length, then silence.
 */
#include "tests/fake_i2c_bus/fake_i2c_adapter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The messages of an SMBus call in the wire's sizes.
fake_smbus_size wire_size(smbus_protocol protocol) {
  switch (protocol) {
    case smbus_protocol::byte:
      return fake_smbus_size::byte;
    case smbus_protocol::byte_data:
      return fake_smbus_size::byte_data;
    case smbus_protocol::word_data:
      return fake_smbus_size::word_data;
    case smbus_protocol::i2c_block:
      return fake_smbus_size::i2c_block;
  }
  return fake_smbus_size::byte;
}

// The function an SMBus call needs.
uint32_t smbus_function(const smbus_call& call) {
  switch (call.protocol) {
    case smbus_protocol::byte:
      return call.read ? i2c_func_smbus_read_byte : i2c_func_smbus_write_byte;
    case smbus_protocol::byte_data:
      return call.read ? i2c_func_smbus_read_byte_data : i2c_func_smbus_write_byte_data;
    case smbus_protocol::word_data:
      return call.read ? i2c_func_smbus_read_word_data : i2c_func_smbus_write_word_data;
    case smbus_protocol::i2c_block:
      return call.read ? i2c_func_smbus_read_i2c_block : i2c_func_smbus_write_i2c_block;
  }
  return 0;
}

}  // namespace

// Each opening makes its own plug, so two adapters on one path are unplugged separately, though
// they can share one countdown.
struct fake_adapter_plug {
  std::string path;
  bool unplugged = false;
  std::shared_ptr<size_t> countdown;  // the transactions before it is unplugged, or none
};

namespace {

class fake_i2c_adapter final : public i2c_adapter {
 public:
  // The wire and the bus are kept as plain pointers, so both must outlive the adapter.
  fake_i2c_adapter(fake_i2c_wire& wire, fake_bus& bus, std::shared_ptr<fake_adapter_plug> plug)
      : wire_(&wire), bus_(&bus), plug_(std::move(plug)) {}

  const std::string& name() const override { return bus_->path; }
  uint32_t functionality() const override {
    return bus_->smbus_only ? *bus_->smbus_only : i2c_func_plain | i2c_func_smbus_emulated;
  }
  size_t max_message_bytes() const override { return i2c_max_message_bytes; }
  bool write_then_read_is_whole() const override { return !bus_->halves; }

  board_outcome transfer(std::span<const i2c_message> messages) override {
    // messages must not be empty: the refusal and run both take the address from its first entry.
    // A transfer refused here does not reach run, so it uses up nothing of the countdown.
    if (!has(i2c_func_plain)) {
      return refused(messages.front().address);
    }
    std::vector<fake_i2c_message> on_wire;
    for (const i2c_message& message : messages) {
      on_wire.push_back({message.address, message.read, message.bytes});
    }
    return run(on_wire);
  }

  board_outcome smbus_transfer(const smbus_call& call) override {
    if (!has(smbus_function(call))) {
      return refused(call.address);
    }
    uint8_t out[33];
    const std::optional<std::vector<fake_i2c_message>> messages = fake_i2c_wire::smbus_messages(
        call.address, call.read, call.command, wire_size(call.protocol), call.data, out);
    return run(*messages);
  }

 private:
  // What i2c-dev answers, as the i2c-dev adapter says it.
  board_outcome run(std::span<const fake_i2c_message> messages) {
    const uint8_t address = messages.front().address;
    // With a count of 2, the first two transactions lower it to 1 and 0 and go on; the third finds
    // 0 and unplugs this adapter. SIZE_MAX then marks the count as spent, so other adapters that
    // share it neither count nor unplug.
    if (plug_->countdown && *plug_->countdown == 0) {
      *plug_->countdown = SIZE_MAX;  // once: a bus opened again stays
      plug_->unplugged = true;
    } else if (plug_->countdown && *plug_->countdown != SIZE_MAX) {
      --*plug_->countdown;
    }
    if (plug_->unplugged) {
      note_gone();
      return failed_transfer(address, "No such device");
    }
    // Checked after the countdown, so a transaction too long for the bus still counts as one.
    if (bus_->too_long(messages)) {
      return refused(address);
    }
    if (!wire_->run(*bus_, messages)) {
      return board_failure::kept_silent(silence::no_answer);
    }
    return std::nullopt;
  }

  // EOPNOTSUPP: refused before the wire.
  board_outcome refused(uint8_t address) {
    note_refused_too_long();
    return failed_transfer(address, "Operation not supported");
  }

  fake_i2c_wire* wire_;
  fake_bus* bus_;
  std::shared_ptr<fake_adapter_plug> plug_;
};

}  // namespace

std::string fake_i2c_adapters::configure(std::string_view configuration,
                                         const std::string& base_directory) {
  opens_ = 0;
  plugs_.clear();
  // Without a countdown, the path left in countdown_path_ has no effect on later openings.
  countdown_.reset();
  return wire_.configure(configuration, base_directory);
}

i2c_adapter_opener fake_i2c_adapters::opener(std::string path) {
  // The opener captures this, so it must not outlive the object. It looks the bus up at each call,
  // so the configuration at the time of opening decides.
  return [this, path = std::move(path)](std::unique_ptr<i2c_adapter>& adapter) -> board_outcome {
    fake_bus* bus = wire_.bus_named(path);
    if (bus == nullptr) {
      return board_failure::told(path, "cannot open", "No such file or directory");
    }
    if (bus->denied) {
      return board_failure::told(path, "cannot open", "Permission denied");
    }
    auto plug = std::make_shared<fake_adapter_plug>(
        fake_adapter_plug{path, false, path == countdown_path_ ? countdown_ : nullptr});
    plugs_.push_back(plug);
    ++opens_;
    // After the opener returns, the adapter is the plug's lasting owner; destroying it makes the
    // entry in plugs_ expire, which is how open_adapters sees it closed.
    adapter = std::make_unique<fake_i2c_adapter>(wire_, *bus, std::move(plug));
    return std::nullopt;
  };
}

size_t fake_i2c_adapters::open_adapters() const {
  return static_cast<size_t>(std::count_if(plugs_.begin(), plugs_.end(),
                                           [](const auto& plug) { return !plug.expired(); }));
}

// Reaches the adapters open now; one opened on the path later gets a fresh plug and works.
void fake_i2c_adapters::unplug(std::string_view path) {
  for (const std::weak_ptr<fake_adapter_plug>& weak : plugs_) {
    if (const std::shared_ptr<fake_adapter_plug> plug = weak.lock(); plug && plug->path == path) {
      plug->unplugged = true;
    }
  }
}

// Adapters already open on path and those opened later share this one count, so their transactions
// add up. A count of 0 makes the next transaction fail.
void fake_i2c_adapters::unplug_after(std::string_view path, size_t count) {
  countdown_path_ = path;
  countdown_ = std::make_shared<size_t>(count);
  for (const std::weak_ptr<fake_adapter_plug>& weak : plugs_) {
    if (const std::shared_ptr<fake_adapter_plug> plug = weak.lock(); plug && plug->path == path) {
      plug->countdown = countdown_;
    }
  }
}
