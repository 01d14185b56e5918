#include "ipmi/field_write.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct TypeLengthCase {
  int32_t type;
  uint32_t length;
  uint8_t type_length_byte;
};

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
    field.data[i] = static_cast<uint8_t>(0x40 + i);
  }
  std::array<uint8_t, 80> image;
  image.fill(0xEE);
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

}  // namespace
