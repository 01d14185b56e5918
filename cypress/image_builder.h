// Builds a Cypress EEPROM image from the fields of a Cypress field file, one
// field at a time, never writing past the image's 1024 bytes. Pure: it prints
// nothing and touches nothing but the image it was given.
#ifndef CARDSTAMP_CYPRESS_IMAGE_BUILDER_H
#define CARDSTAMP_CYPRESS_IMAGE_BUILDER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cypress/image_layout.h"
#include "records/record_list.h"

enum class cypress_field {
  applied,
  unknown,  // not a Cypress key
  no_room,  // a record that would leave no byte for the end tag; nothing written
};

class cypress_image_builder {
 public:
  // Clears the whole image and writes the fixed header bytes.
  explicit cypress_image_builder(std::span<uint8_t, cypress_layout::image_size> image);

  // Keys are matched whole and case-sensitively. Numbers: the last value
  // wins; texts: each adds a record after the ones before.
  cypress_field apply(const std::string& key, const std::string& value);

  // Bytes left for records, the end tag's byte kept back. A record of a text
  // of n bytes takes n + 2.
  size_t room() const { return records_.room(); }

  // Writes the end tag and returns the image length (the end tag's offset
  // plus 1); nothing, and no end tag, when no vid or no pid was applied.
  std::optional<size_t> finish();

 private:
  std::span<uint8_t, cypress_layout::image_size> image_;
  record_writer records_;
  bool has_vid_ = false;
  bool has_pid_ = false;
};

#endif
