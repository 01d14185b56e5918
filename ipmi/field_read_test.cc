/*
 * Checks the two field readers on small hand-made images: what they store, how far they move the
 * cursor and what they leave alone on a marker, at the image end or on failure. A reader object
 * owns the bytes and carries the cursor and remaining count that the calls update. The
 * CustomFields fixture adds the table cursor and capacity, which persist between reads in one
 * test, so a second area continues where the first stopped. Records and flags are often preset to
 * telling values, so that an untouched one can be told from a cleared one.
 */
#include "ipmi/field_read.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ipmi/fru_test_images.h"

namespace {

using fru_test::bytes;

// Bytes held in an exactly-sized heap block, with a cursor walking them.
struct reader {
  // The source is copied, so a temporary may be passed.
  explicit reader(const bytes& source)
      : storage(fru_test::heap_copy(source)),
        cursor(storage.get()),
        remaining(static_cast<uint32_t>(source.size())) {}

  uint32_t consumed() const { return static_cast<uint32_t>(cursor - storage.get()); }

  // Must stay declared before cursor: members are initialised in declaration order, and cursor
  // starts from this block.
  std::unique_ptr<uint8_t[]> storage;
  const uint8_t* cursor;
  uint32_t remaining;
};

// With 0xAA in each byte, an untouched length reads 0xAAAAAAAA, which no field read can produce.
ipmi_field filled_with(uint8_t value) {
  ipmi_field field;
  std::memset(&field, value, sizeof field);
  return field;
}

// The type/length byte is 2 << 6 | 3 = 0x83, so four bytes are consumed and 0x77 is left. The flag
// starts out true to show that a normal read does not reset it, so a caller must clear it before
// its loop.
TEST(GetField, ReadsTypeLengthAndDataAndClearsTheRest) {
  reader in(fru_test::concat({fru_test::field(IPMI_TYPE_6BIT_ASCII, {0x29, 0xDC, 0xA6}), {0x77}}));
  ipmi_field field = filled_with(0xAA);
  bool end = true;
  ASSERT_EQ(ipmi_get_field(in.cursor, in.remaining, 25, &field, end), ipmi_ok);
  EXPECT_EQ(field.type, IPMI_TYPE_6BIT_ASCII);
  EXPECT_EQ(field.length, 3u);
  EXPECT_EQ(field.language, 25u);
  EXPECT_EQ(field.data[0], 0x29);
  EXPECT_EQ(field.data[2], 0xA6);
  for (uint32_t i = 3; i < ipmi_field_data_size; ++i) {
    EXPECT_EQ(field.data[i], 0) << i;
  }
  EXPECT_TRUE(end) << "a field read leaves the end flag to the caller";
  EXPECT_EQ(in.consumed(), 4u);
  EXPECT_EQ(in.remaining, 1u);
}

TEST(GetField, SkipsTheFieldWithoutARecord) {
  reader in(fru_test::text("0123456789"));
  bool end = false;
  ASSERT_EQ(ipmi_get_field(in.cursor, in.remaining, 0, nullptr, end), ipmi_ok);
  EXPECT_EQ(in.remaining, 0u);
  EXPECT_FALSE(end);
}

// Taken as a type/length byte, 0xC1 would mean type 3 with length 1, and the 0x00 behind it would
// make that a complete field. The reader must therefore test for the marker before decoding.
TEST(GetField, StopsAtTheMarkerWithoutConsumingIt) {
  reader in({0xC1, 0x00});
  ipmi_field field = filled_with(0xAA);
  bool end = false;
  ASSERT_EQ(ipmi_get_field(in.cursor, in.remaining, 0, &field, end), ipmi_ok);
  EXPECT_TRUE(end);
  EXPECT_EQ(in.consumed(), 0u);
  EXPECT_EQ(in.remaining, 2u);
  EXPECT_EQ(field.length, 0xAAAAAAAAu) << "the field is left as it was";
}

// Here the flag is actively set to false, unlike after a normal read, so running out of bytes is
// not mistaken for the marker.
TEST(GetField, ReadsNothingAtTheImageEnd) {
  reader in({});
  ipmi_field field = filled_with(0xAA);
  bool end = true;
  ASSERT_EQ(ipmi_get_field(in.cursor, in.remaining, 0, &field, end), ipmi_ok);
  EXPECT_FALSE(end);
  EXPECT_EQ(field.length, 0xAAAAAAAAu);
}

// 0xCA means type 3 with length 10. Nine bytes behind it are one too few; ten are just enough and
// leave nothing. The length is checked before the record is written, so the failed read leaves the
// field as it was.
TEST(GetField, FailsWhenTheLengthRunsPastTheImage) {
  reader short_of_one(fru_test::concat({{0xCA}, bytes(9, 'x')}));
  ipmi_field field = filled_with(0xAA);
  bool end = false;
  EXPECT_EQ(ipmi_get_field(short_of_one.cursor, short_of_one.remaining, 0, &field, end),
            ipmi_error);
  EXPECT_EQ(short_of_one.consumed(), 1u) << "the type/length byte is consumed";
  EXPECT_EQ(short_of_one.remaining, 9u);
  EXPECT_EQ(field.length, 0xAAAAAAAAu);

  reader exact(fru_test::concat({{0xCA}, bytes(10, 'x')}));
  EXPECT_EQ(ipmi_get_field(exact.cursor, exact.remaining, 0, &field, end), ipmi_ok);
  EXPECT_EQ(exact.remaining, 0u);
}

// Six length bits allow 63 at most, one less than the data array holds, so a zero byte always
// follows the data.
TEST(GetField, ReadsTheLongestField) {
  reader in(fru_test::text(std::string(63, 'L')));
  ipmi_field field{};
  bool end = false;
  ASSERT_EQ(ipmi_get_field(in.cursor, in.remaining, 0, &field, end), ipmi_ok);
  EXPECT_EQ(field.length, ipmi_field_max_length);
  EXPECT_EQ(field.data[62], 'L');
}

// A custom-field table of 32 entries with its cursor pair.
class CustomFields : public testing::Test {
 protected:
  // Passes the fixture's cursor and capacity by reference, so each call uses up table entries for
  // the next one.
  int read(reader& in, ipmi_field_list& list, uint32_t language = 0) {
    return ipmi_get_custom_fields(in.cursor, in.remaining, list, language, table_cursor, capacity);
  }

  ipmi_field table[ipmi_table_entries]{};
  ipmi_field* table_cursor = table;
  uint32_t capacity = ipmi_table_entries;
};

TEST_F(CustomFields, ConsumesTheMarker) {
  reader in({0xC1, 0x55});
  // Preset with stale counts and a pointer, to show that the list is reset even when the area has
  // no fields.
  ipmi_field_list list{7, 7, table};
  ASSERT_EQ(read(in, list), ipmi_ok);
  EXPECT_EQ(in.consumed(), 1u);
  EXPECT_EQ(list.num_found, 0u);
  EXPECT_EQ(list.num_filled, 0u);
  EXPECT_EQ(list.fields, nullptr);
  EXPECT_EQ(table_cursor, table);
}

TEST_F(CustomFields, StoresFieldsConsecutivelyWithTheAreaLanguage) {
  reader in(
      fru_test::concat({fru_test::text("one"), fru_test::field(IPMI_TYPE_BINARY, {1, 2}), {0xC1}}));
  ipmi_field_list list{};
  ASSERT_EQ(read(in, list, 25), ipmi_ok);
  EXPECT_EQ(list.num_found, 2u);
  EXPECT_EQ(list.num_filled, 2u);
  EXPECT_EQ(list.fields, table);
  EXPECT_EQ(table[0].length, 3u);
  EXPECT_EQ(table[0].language, 25u);
  EXPECT_EQ(table[1].type, IPMI_TYPE_BINARY);
  EXPECT_EQ(table[1].data[1], 2);
  EXPECT_EQ(table_cursor, table + 2);
  EXPECT_EQ(capacity, ipmi_table_entries - 2);
  EXPECT_EQ(in.remaining, 0u);
}

// The texts run from "a0" to "a32". The first 32 fill the table, and "a32" is counted and stepped
// over. The 0xEE byte behind the marker must be the only one left.
TEST_F(CustomFields, CountsButSkipsFieldsBeyondTheTable) {
  bytes area;
  for (int i = 0; i < 33; ++i) {
    const bytes f = fru_test::text(std::string(1, 'a') + std::to_string(i));
    area.insert(area.end(), f.begin(), f.end());
  }
  area.push_back(0xC1);
  area.push_back(0xEE);
  reader first(area);
  ipmi_field_list list{};
  ASSERT_EQ(read(first, list), ipmi_ok);
  EXPECT_EQ(list.num_found, 33u);
  EXPECT_EQ(list.num_filled, 32u);
  EXPECT_EQ(list.fields, table);
  // Reading the data as a C string works because storing a field first clears the whole entry,
  // which leaves a zero behind the text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table[31].data)), "a31");
  EXPECT_EQ(first.remaining, 1u) << "reading went on behind the skipped field";
  EXPECT_EQ(capacity, 0u);

  // The next area finds the table full.
  reader second(fru_test::concat({fru_test::text("late"), {0xC1}}));
  ipmi_field_list later{};
  ASSERT_EQ(read(second, later), ipmi_ok);
  EXPECT_EQ(later.num_found, 1u);
  EXPECT_EQ(later.num_filled, 0u);
  EXPECT_EQ(later.fields, nullptr);
  EXPECT_EQ(table_cursor, table + ipmi_table_entries);
  EXPECT_EQ(second.remaining, 0u);
}

// Capacity stays at 32: without a table no entry is taken, so nothing is subtracted.
TEST_F(CustomFields, OnlyCountsWithoutATable) {
  table_cursor = nullptr;
  reader in(fru_test::concat({fru_test::text("ab"), {0xC1}}));
  ipmi_field_list list{};
  ASSERT_EQ(read(in, list), ipmi_ok);
  EXPECT_EQ(list.num_found, 1u);
  EXPECT_EQ(list.num_filled, 0u);
  EXPECT_EQ(capacity, ipmi_table_entries);
}

// An empty image fails as well, because the marker is required even when there are no fields. With
// "cut", the field is stored first and the missing marker is noticed on the next round.
TEST_F(CustomFields, FailsWhenTheImageEndsBeforeTheMarker) {
  for (const bytes& image : {bytes{}, fru_test::text("cut")}) {
    reader in(image);
    ipmi_field_list list{};
    EXPECT_EQ(read(in, list), ipmi_error);
    EXPECT_EQ(in.remaining, 0u);
    EXPECT_EQ(list.num_filled, image.empty() ? 0u : 1u);
  }
}

// 0xC5 claims five bytes where one is left. A field is counted before it is read, so the broken
// one raises the found count to 2 but not the filled count.
TEST_F(CustomFields, KeepsWhatWasStoredWhenAFieldRunsPastTheImage) {
  reader in(fru_test::concat({fru_test::text("kept"), {0xC5, 'x'}}));
  ipmi_field_list list{};
  EXPECT_EQ(read(in, list), ipmi_error);
  EXPECT_EQ(list.num_found, 2u);
  EXPECT_EQ(list.num_filled, 1u);
  EXPECT_EQ(list.fields, table) << "stored entries stay reachable";
  EXPECT_EQ(table_cursor, table + 1) << "the failed field takes no entry";
  EXPECT_EQ(capacity, ipmi_table_entries - 1);
}

}  // namespace
