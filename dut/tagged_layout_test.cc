/*
 * Checks the key table from both sides: tag to key, key to tag, and what neither side knows.
 */
#include "dut/tagged_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(TaggedLayout, EveryKeyHasItsTagAndBack) {
  const char* keys[] = {"device", "revision",      "mfg_date",        "good",     "test_date",
                        "",       "unpacker_name", "unpacker_params", "fpga_bit", "control_panel",
                        "url"};
  for (uint8_t tag = 0; tag < 11; ++tag) {
    EXPECT_EQ(tagged_key_of(tag), keys[tag]) << int(tag);
    // The end tag's key is the empty string, which tagged_tag_of refuses.
    if (tag != tagged_end_tag) {
      EXPECT_EQ(tagged_tag_of(keys[tag]), tag);
    }
  }
}

TEST(TaggedLayout, KeysMatchWholeAndWithTheirCase) {
  // "" would match the empty slot of tag 5 if it were not refused first.
  for (const char* key : {"", "Device", "DEVICE", "device ", " device", "dev", "devices", "end"}) {
    EXPECT_FALSE(tagged_tag_of(key).has_value()) << '"' << key << '"';
  }
}

TEST(TaggedLayout, TagsBeyondTheTableHaveNoKey) {
  for (int tag : {11, 12, 0x41, 0xFE, 0xFF}) EXPECT_EQ(tagged_key_of(uint8_t(tag)), "") << tag;
}

}  // namespace
