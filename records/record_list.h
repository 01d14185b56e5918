// Record lists: from a start offset, records of a tag byte, a text and a
// 0x00, one after another, closed by an end tag that stands alone. The
// Cypress EEPROM's records and the tagged DUT EEPROM are such lists, each with
// its own start and end tag. Pure: nothing here prints or reaches past the
// image it is given.
#ifndef CARDSTAMP_RECORDS_RECORD_LIST_H
#define CARDSTAMP_RECORDS_RECORD_LIST_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// Writes records into image from start, keeping one byte back for the end tag.
class record_writer {
 public:
  record_writer(std::span<uint8_t> image, size_t start);

  // Bytes left for records; a record of an n-byte text takes n + 2.
  size_t room() const;

  // Appends a record; false, and nothing written, when it does not fit.
  bool add(uint8_t tag, std::string_view text);

  // Writes the end tag after the last record and returns the list's end:
  // the end tag's offset plus 1.
  size_t finish(uint8_t end_tag);

 private:
  std::span<uint8_t> image_;
  size_t next_;
};

struct record_view {
  size_t offset;  // of the tag byte
  uint8_t tag;
  // Up to its 0x00, or to the image's end when none follows (the walk ends there).
  std::string_view text;
};

// Calls visit for each record that begins below window (the image's size at
// most), from start up to the end tag; stops early when visit returns false.
void walk_records(std::span<const uint8_t> image, size_t start, size_t window, uint8_t end_tag,
                  const std::function<bool(const record_view&)>& visit);

#endif
