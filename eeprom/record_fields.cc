/*
 * Turns each record into a field line or a named omission, then checks the bytes behind the end
 * tag. The walk's callback records in end and ended how far it came, and the code after it relies
 * on both.
 */
#include "eeprom/record_fields.h"

#include <string>

#include "eeprom/comparison.h"
#include "records/record_list.h"
#include "text/counted.h"
#include "text/hex_number.h"

void add_record_list(field_lines& lines, std::span<const uint8_t> image, size_t start,
                     uint8_t end_tag, record_key key_of) {
  size_t end = start;  // where the end tag stands once the walk is over
  bool ended = true;
  walk_records(image, start, image.size(), end_tag, [&](const record_view& record) {
    const std::string at = " at offset " + hex_number(record.offset);
    // Adds the tag byte and the 0x00 to the text: "one" at offset 1 gives 1 + 3 + 2 = 6.
    end = record.offset + record.text.size() + 2;
    if (end >= image.size()) {
      lines.leave_out("the record" + at + ", which runs to the end without an end tag");
      ended = false;
      return false;
    }
    const std::string_view key = key_of(record.tag);
    if (key.empty()) {
      lines.leave_out("a record of tag " + hex_number(record.tag) + at);
    } else {
      lines.add(key, record.text, "the " + std::string(key) + " record" + at);
    }
    return true;
  });
  // Past this, end is inside the image, so the subspan below is valid, and empty when the end tag
  // is the last byte.
  if (!ended || end >= image.size()) return;

  const size_t holding = bytes_holding_data(image.subspan(end + 1));
  if (holding != 0) lines.leave_out(counted(holding, "a byte", "bytes") + " after the end tag");
}
