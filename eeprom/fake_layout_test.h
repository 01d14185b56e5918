// An EEPROM layout for the steps' tests: a board that holds nothing but what
// the test gives it, and a field file that builds a fixed image; and the
// fixture of a step run over it.
#ifndef CARDSTAMP_EEPROM_FAKE_LAYOUT_TEST_H
#define CARDSTAMP_EEPROM_FAKE_LAYOUT_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "board/test_support.h"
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
  std::optional<field_lines> save(eeprom_image image) override {
    saved_from = image[0];
    if (!saved) std::cout << "nothing to save" << std::endl;
    return saved;
  }

  std::vector<uint8_t> built{0x11, 0x22, 0x33};
  std::vector<uint8_t> board = std::vector<uint8_t>(KX_EEPROM_SIZE, 0xFF);
  bool field_file_usable = true;
  bool board_reads = true;
  bool board_writes = true;
  std::optional<std::vector<uint8_t>> written;
  std::optional<field_lines> saved = field_lines{};
  std::optional<uint8_t> saved_from;  // the first byte of the image saved
};

// A step on the fake layout, in a folder of its own for the files it writes.
class fake_layout_step : public testing::Test {
 protected:
  // Runs step, keeping what it printed in out and err.
  template <class Step>
  auto printed(Step step) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto result = step();
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return result;
  }

  temp_directory work;
  fake_layout layout;
  std::array<uint8_t, KX_EEPROM_SIZE> image{};
  std::string out;
  std::string err;
};

#endif
