// The parts on a fake I2C bus, answering the messages of one transaction as
// the real parts do. Test code only.
#ifndef CARDSTAMP_TESTS_FAKE_I2C_PARTS_FAKE_I2C_PARTS_H
#define CARDSTAMP_TESTS_FAKE_I2C_PARTS_FAKE_I2C_PARTS_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

// One part: the device addresses it answers at and its bytes.
class fake_i2c_part {
 public:
  virtual ~fake_i2c_part() = default;

  uint8_t first_address() const { return first_address_; }
  bool answers_at(uint8_t address) const {
    return address >= first_address_ && address < first_address_ + address_count_;
  }
  const std::vector<uint8_t>& memory() const { return memory_; }
  const std::string& file() const { return file_; }
  // Whether a kernel driver owns the part (I2C_SLAVE then gives EBUSY).
  bool driven() const { return driven_; }
  void set_driven(bool driven) { driven_ = driven; }

  // Whether the part acknowledges its address now; a busy part does not, and
  // each refusal counts down its busy time.
  virtual bool acknowledge() { return true; }
  // A message the part acknowledged.
  virtual void write(uint8_t address, std::span<const uint8_t> bytes) = 0;
  virtual void read(uint8_t address, std::span<uint8_t> bytes) = 0;
  // The transaction ended with a stop; true when the memory changed.
  virtual bool stop() = 0;

 protected:
  fake_i2c_part(uint8_t first_address, size_t address_count, std::vector<uint8_t> memory,
                std::string file)
      : first_address_(first_address),
        address_count_(address_count),
        memory_(std::move(memory)),
        file_(std::move(file)) {}

  uint8_t first_address_;
  size_t address_count_;
  std::vector<uint8_t> memory_;
  std::string file_;  // where the memory is kept between runs; may be empty
  bool driven_ = false;
};

// A 24-series EEPROM. The address bits after the device address select a
// byte, and with 8-bit addressing the device address's low bits select the
// 256-byte block. Data of a write goes into the page of the address,
// wrapping to the page's start when it runs past its end; the page is
// programmed at the stop, after which the part does not acknowledge for a
// while (see fake_eeprom_busy). Sequential reads run on through the whole
// memory and wrap at its end.
struct fake_eeprom_model {
  size_t size;
  unsigned index_width;  // 8 or 16
  size_t page_size;
};

// The models the configuration names.
inline const std::map<std::string, fake_eeprom_model, std::less<>> fake_eeprom_models = {
    {"24c02", {256, 8, 8}},
    {"24c08", {1024, 8, 16}},
    {"24c32", {4096, 16, 32}},
};

// How long a part stays busy after each page: for polls attempts, then for
// time from the stop; never again when forever (after its first page). The
// time is real time unless clock tells another (a bridge's model keeps its
// own time).
struct fake_eeprom_busy {
  unsigned polls = 3;
  std::chrono::steady_clock::duration time{0};
  bool forever = false;
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

class fake_eeprom : public fake_i2c_part {
 public:
  fake_eeprom(uint8_t first_address, const fake_eeprom_model& model, std::vector<uint8_t> memory,
              std::string file, fake_eeprom_busy busy);

  bool acknowledge() override;
  void write(uint8_t address, std::span<const uint8_t> bytes) override;
  void read(uint8_t address, std::span<uint8_t> bytes) override;
  bool stop() override;

 private:
  fake_eeprom_model model_;
  fake_eeprom_busy busy_;
  unsigned busy_polls_left_ = 0;
  std::chrono::steady_clock::time_point busy_until_{};
  bool programmed_ = false;               // the part has had a write cycle (for busy_forever)
  size_t counter_ = 0;                    // the address of the next byte
  std::map<size_t, uint8_t> page_latch_;  // what the stop will program
};

// An ordinary register device: an index in index_width bits sets the
// register pointer, data bytes go to the registers from there, reads come
// from there; the pointer runs on and wraps at the end.
class fake_register_device : public fake_i2c_part {
 public:
  fake_register_device(uint8_t address, unsigned index_width, std::vector<uint8_t> memory,
                       std::string file);

  void write(uint8_t address, std::span<const uint8_t> bytes) override;
  void read(uint8_t address, std::span<uint8_t> bytes) override;
  bool stop() override;

 private:
  unsigned index_width_;
  size_t pointer_ = 0;
  bool changed_ = false;
};

#endif
