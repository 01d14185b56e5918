/*
 * Checks the two field writing functions against byte values written out by hand. The PutField
 * cases write one field into a buffer of guard bytes and look at the coded byte, the data and the
 * bytes on both sides. The SetString cases start from a field already filled with other values, so
 * that both a full overwrite and an untouched refusal can be seen. Null has its own test because a
 * std::string parameter cannot hold it.
 */
#include "ipmi/field_write.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "ipmi/fru_test_images.h"

namespace {

using fru_test::text_of;

struct TypeLengthCase {
  int32_t type;
  uint32_t length;
  uint8_t type_length_byte;
};

// GoogleTest finds this by argument type and uses it to describe a failing case instead of dumping
// its raw bytes.
void PrintTo(const TypeLengthCase& c, std::ostream* out) {
  *out << "type " << c.type << " length " << c.length;
}

class PutField : public testing::TestWithParam<TypeLengthCase> {};

TEST_P(PutField, WritesTypeLengthByteAndDataOnly) {
  const TypeLengthCase& c = GetParam();
  ipmi_field field{};
  field.type = c.type;
  field.length = c.length;
  for (uint32_t i = 0; i < ipmi_field_data_size; ++i) {
    // The data bytes differ from one another and from the guard value, so a shifted or overlong
    // copy shows up.
    field.data[i] = static_cast<uint8_t>(0x40 + i);
  }
  std::array<uint8_t, 80> image;
  image.fill(0xEE);
  // A start other than 0 shows that writing begins at position; the longest case ends at 3 + 1 +
  // 63 = 67, inside the 80 bytes.
  uint32_t position = 3;

  ipmi_put_field(image.data(), position, field);

  EXPECT_EQ(position, 3 + 1 + c.length);
  EXPECT_EQ(image[2], 0xEE);
  EXPECT_EQ(image[3], c.type_length_byte);
  for (uint32_t i = 0; i < c.length; ++i) {
    EXPECT_EQ(image[4 + i], 0x40 + i) << "data byte " << i;
  }
  EXPECT_EQ(image[4 + c.length], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Codings, PutField,
                         testing::Values(TypeLengthCase{IPMI_TYPE_LANG_SPECIFIC, 5, 0xC5},
                                         TypeLengthCase{IPMI_TYPE_BINARY, 0, 0x00},
                                         TypeLengthCase{IPMI_TYPE_LANG_SPECIFIC, 0, 0xC0},
                                         TypeLengthCase{IPMI_TYPE_LANG_SPECIFIC, 16, 0xD0},
                                         TypeLengthCase{IPMI_TYPE_LANG_SPECIFIC, 63, 0xFF},
                                         TypeLengthCase{IPMI_TYPE_BCD, 2, 0x42},
                                         TypeLengthCase{IPMI_TYPE_6BIT_ASCII, 3, 0x83},
                                         TypeLengthCase{IPMI_TYPE_BINARY, 63, 0x3F}));

struct SetStringCase {
  std::string text;
  int result;
};

void PrintTo(const SetStringCase& c, std::ostream* out) {
  *out << "text of " << c.text.size() << " characters";
}

class SetString : public testing::TestWithParam<SetStringCase> {};

TEST_P(SetString, StoresUsableTextsAndRefusesTheRestUnchanged) {
  const SetStringCase& c = GetParam();
  ipmi_field field{};
  field.type = IPMI_TYPE_BINARY;
  field.language = 25;
  field.length = 2;
  // Non-zero filling makes the later check of the terminating zero meaningful.
  std::memset(field.data, 'x', sizeof field.data);
  const ipmi_field before = field;

  ASSERT_EQ(ipmi_set_string(c.text.c_str(), field), c.result);

  if (c.result == ipmi_ok) {
    EXPECT_EQ(field.type, IPMI_TYPE_LANG_SPECIFIC);
    EXPECT_EQ(field.language, 0u);
    EXPECT_EQ(field.length, c.text.size());
    EXPECT_EQ(text_of(field), c.text);
    EXPECT_EQ(field.data[c.text.size()], 0) << "terminating zero";
  } else {
    // Comparing the whole object also covers data bytes beyond the old length of 2.
    EXPECT_EQ(std::memcmp(&field, &before, sizeof field), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SetString,
    testing::Values(SetStringCase{"", ipmi_ok}, SetStringCase{"AB", ipmi_ok},
                    SetStringCase{"TORK_DUT", ipmi_ok},
                    SetStringCase{std::string(63, 'z'), ipmi_ok},
                    // One character would be stored as 0xC1, the end-of-fields marker.
                    SetStringCase{"A", ipmi_error}, SetStringCase{std::string(64, 'z'), ipmi_error},
                    SetStringCase{std::string(300, 'z'), ipmi_error}));

TEST(SetStringNull, IsRefused) {
  ipmi_field field{};
  EXPECT_EQ(ipmi_set_string(nullptr, field), ipmi_error);
}

}  // namespace
