/*
 * Models two kinds of I2C part behind one interface: an EEPROM with a page latch and a busy time,
 * and a plain register file. A write message first sets the part's position, and a later read goes
 * on from there, so an index write followed by a read gets the chosen bytes. The EEPROM holds
 * written data aside until stop() programs it, and acknowledge() then refuses for the busy time;
 * the register device stores each byte at once.
 */
#include "tests/fake_i2c_parts/fake_i2c_parts.h"

#include <utility>

namespace {

size_t index_bytes(unsigned index_width) { return index_width == 16 ? 2 : 1; }

size_t index_of(std::span<const uint8_t> bytes, unsigned index_width) {
  return index_width == 16 ? (size_t{bytes[0]} << 8 | bytes[1]) : bytes[0];
}

}  // namespace

// With 8-bit indexes each 256-byte block takes a device address of its own, rounded up: 1024 bytes
// answer at four addresses.
fake_eeprom::fake_eeprom(uint8_t first_address, const fake_eeprom_model& model,
                         std::vector<uint8_t> memory, std::string file, fake_eeprom_busy busy)
    : fake_i2c_part(first_address, model.index_width == 8 ? (model.size + 255) / 256 : size_t{1},
                    std::move(memory), std::move(file)),
      model_(model),
      busy_(busy) {
  memory_.resize(model.size, 0xFF);
}

bool fake_eeprom::acknowledge() {
  if (busy_.forever && programmed_) {
    return false;
  }
  // The time counts from the stop, not from the last refused poll, so it can run out while polls
  // are still being refused.
  if (busy_polls_left_ > 0) {
    --busy_polls_left_;
    return false;
  }
  return busy_.clock() >= busy_until_;
}

void fake_eeprom::write(uint8_t address, std::span<const uint8_t> bytes) {
  const size_t width = index_bytes(model_.index_width);
  if (bytes.size() < width) {
    return;  // an address that was not finished selects nothing
  }
  size_t index = index_of(bytes, model_.index_width);
  if (model_.index_width == 8) {
    index |= size_t{static_cast<uint8_t>(address - first_address_)} << 8;
  }
  counter_ = index % model_.size;
  // The mask needs a page size that is a power of two. With 8-byte pages a write at 0x1E fills
  // 0x1E and 0x1F, then goes on at 0x18.
  const size_t page_start = counter_ & ~(model_.page_size - 1);
  size_t in_page = counter_ - page_start;
  for (const uint8_t byte : bytes.subspan(width)) {
    page_latch_[page_start + in_page] = byte;
    in_page = (in_page + 1) % model_.page_size;
  }
}

void fake_eeprom::read(uint8_t, std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) {
    byte = memory_[counter_];
    counter_ = (counter_ + 1) % model_.size;
  }
}

bool fake_eeprom::stop() {
  // A transaction that only set the index or read has latched nothing, so it starts no busy time.
  if (page_latch_.empty()) {
    return false;
  }
  for (const auto& [offset, byte] : page_latch_) {
    memory_[offset] = byte;
  }
  page_latch_.clear();
  programmed_ = true;
  busy_polls_left_ = busy_.polls;
  busy_until_ = busy_.clock() + busy_.time;
  return true;
}

fake_register_device::fake_register_device(uint8_t address, unsigned index_width,
                                           std::vector<uint8_t> memory, std::string file)
    : fake_i2c_part(address, 1, std::move(memory), std::move(file)), index_width_(index_width) {}

void fake_register_device::write(uint8_t, std::span<const uint8_t> bytes) {
  const size_t width = index_bytes(index_width_);
  if (bytes.size() < width || memory_.empty()) {
    return;
  }
  pointer_ = index_of(bytes, index_width_) % memory_.size();
  for (const uint8_t byte : bytes.subspan(width)) {
    memory_[pointer_] = byte;
    pointer_ = (pointer_ + 1) % memory_.size();
    changed_ = true;
  }
}

void fake_register_device::read(uint8_t, std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) {
    byte = memory_.empty() ? 0xFF : memory_[pointer_];
    pointer_ = memory_.empty() ? 0 : (pointer_ + 1) % memory_.size();
  }
}

bool fake_register_device::stop() { return std::exchange(changed_, false); }
