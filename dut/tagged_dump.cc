/*
 * Walks the entries of a tagged image and prints those whose tag has a key, leaving the limits of
 * the walk to walk_records.
 */
#include "dut/tagged_dump.h"

#include <ostream>

#include "dut/tagged_layout.h"
#include "records/record_list.h"
#include "text/outside_text.h"

void dump_tagged_image(std::ostream& out, std::span<const uint8_t> image) {
  out << std::endl << std::endl << "DUT EEPROM:" << std::endl;
  walk_records(image, tagged_first_entry, tagged_dump_window, tagged_end_tag,
               [&out](const record_view& entry) {
                 const std::string_view key = tagged_key_of(entry.tag);
                 if (!key.empty()) out << key << ':' << outside_text{entry.text} << std::endl;
                 // True keeps the walk going, also after an unknown tag.
                 return true;
               });
}
