// An EEPROM layout for the steps' tests: a board that holds nothing but what
// the test gives it, and a field file that builds a fixed image.
#ifndef CARDSTAMP_EEPROM_FAKE_LAYOUT_TEST_H
#define CARDSTAMP_EEPROM_FAKE_LAYOUT_TEST_H

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "eeprom/layout.h"

class fake_layout final : public eeprom_layout {
 public:
  std::string_view eeprom() const override { return "Fake"; }
  std::string_view copy_file() const override { return "fake.bin"; }
  bool read(eeprom_image image) override {
    if (!board_reads) {
      std::cout << "read refused" << std::endl;
      return false;
    }
    std::ranges::copy(board, image.begin());
    return true;
  }
  bool write(std::span<const uint8_t> image) override {
    written = std::vector<uint8_t>(image.begin(), image.end());
    std::cout << (board_writes ? "written" : "write refused") << std::endl;
    return board_writes;
  }
  std::optional<size_t> build(const std::string& field_file, eeprom_image image) override {
    std::cout << "built from " << field_file << std::endl;
    if (!field_file_usable) return std::nullopt;
    std::ranges::copy(built, image.begin());
    return built.size();
  }
  void print(eeprom_image image) override { std::cout << "printed " << int{image[0]} << std::endl; }

  std::vector<uint8_t> built{0x11, 0x22, 0x33};
  std::vector<uint8_t> board = std::vector<uint8_t>(KX_EEPROM_SIZE, 0xFF);
  bool field_file_usable = true;
  bool board_reads = true;
  bool board_writes = true;
  std::optional<std::vector<uint8_t>> written;
};

#endif
