#include "ipmi/field_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ipmi/test_support.h"

namespace {

TEST(IsEnglish, ZeroTwentyFiveAndTwoFiftyFiveOnly) {
  for (uint32_t code : {0u, 25u, 255u}) EXPECT_TRUE(ipmi_is_english(code)) << code;
  for (uint32_t code : {1u, 24u, 26u, 136u, 254u, 256u, 0xFFFFFFFFu})
    EXPECT_FALSE(ipmi_is_english(code)) << code;
}

struct TextCase {
  const char* name;
  ipmi_field field;
  int result;
  std::string text;
};

class FieldToString : public testing::TestWithParam<TextCase> {};

TEST_P(FieldToString, GivesTheText) {
  char text[ipmi_text_size];
  // Filling the buffer first shows that the function writes the terminating zero itself, also when
  // it fails.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(ipmi_field_to_string(GetParam().field, text), GetParam().result);
  EXPECT_EQ(std::string(text), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldToString,
    testing::Values(TextCase{"SixBitOneByte", make_field(2, {0x29}), 0, "I"},
                    TextCase{"SixBitTwoBytes", make_field(2, {0x29, 0xDC}), 0, "IP"},
                    TextCase{"SixBitThreeBytes", make_field(2, {0x29, 0xDC, 0xA6}), 0, "IPMI"},
                    TextCase{"SixBitFourBytes", make_field(2, {0x29, 0xDC, 0xA6, 0xFF}), 0,
                             "IPMI_"},
                    TextCase{"SixBitEmpty", make_field(2, {}), 0, ""},
                    TextCase{"SixBitZeroIsSpace", make_field(2, {0x00, 0x00, 0x00}), 0, "    "},
                    TextCase{"BcdPlusAlphabet", make_field(1, iota_bytes(13)), 0, "0123456789 -."},
                    TextCase{"BcdPlusUndefinedCodes",
                             make_field(1, {0x0D, 0x0E, 0x0F, 0x10, 0x12, 0xFF}), 0, "??????"},
                    TextCase{"BcdPlusEmpty", make_field(1, {}), 0, ""},
                    TextCase{"TextEnglish", make_field(3, {'Q', 'V', 'R'}), 0, "QVR"},
                    TextCase{"TextEnglish1", make_field(3, {'Q', 'V', 'R'}, 25), 0, "QVR"},
                    TextCase{"TextEnglish255", make_field(3, {'Q', 'V', 'R'}, 255), 0, "QVR"},
                    TextCase{"TextOtherLanguage", make_field(3, {'Q', 'V', 'R'}, 1), 3, ""},
                    TextCase{"TextStopsAtZeroByte", make_field(3, {'A', 0, 'B'}), 0, "A"},
                    TextCase{"TextEmpty", make_field(3, {}), 0, ""},
                    TextCase{"Binary", make_field(0, {1, 2, 255}), 3, ""},
                    TextCase{"TypeFive", make_field(5, {'A'}), 3, ""},
                    TextCase{"TypeMinusOne", make_field(-1, {'A'}), 3, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Whatever length a field claims, the text stays inside its 128 bytes and
// only the 64 data bytes are read.
TEST(FieldToString, StaysInsideTheBufferForEveryLength) {
  // Covers the four known types and an unknown one on each side, with lengths well beyond the 64
  // data bytes.
  for (int32_t type = -1; type <= 4; ++type) {
    for (uint32_t length = 0; length <= 300; ++length) {
      ipmi_field field{};
      field.type = type;
      field.length = length;
      // No data byte is zero, so strlen can stop only at the terminator the function wrote.
      std::memset(field.data, 0xFF, sizeof field.data);
      char buffer[2 * ipmi_text_size];
      std::memset(buffer, '#', sizeof buffer);
      // The function sees only the first half of the buffer; the second half must keep its '#'
      // bytes, which would reveal a write past the end.
      auto& text = *reinterpret_cast<char(*)[ipmi_text_size]>(buffer);
      ipmi_field_to_string(field, text);
      const size_t bytes = std::min<uint32_t>(length, ipmi_field_data_size);
      // From length 64 on the values stay the same: 64 * 8 / 6 = 85 characters for 6-bit data and
      // 64 for BCD plus and text.
      const size_t expected = type == 2 ? bytes * 8 / 6 : type == 1 || type == 3 ? bytes : 0;
      ASSERT_EQ(std::strlen(text), expected) << "type " << type << " length " << length;
      for (size_t i = ipmi_text_size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#');
    }
  }
}

// 63 bytes are 504 bits, which divide evenly into 84 characters, and six set bits give 0x20 +
// 0x3F, the underscore.
TEST(FieldToString, SixtyThreeSixBitBytesGiveEightyFourCharacters) {
  ipmi_field field = make_field(2, std::vector<uint8_t>(63, 0xFF));
  char text[ipmi_text_size];
  ASSERT_EQ(ipmi_field_to_string(field, text), 0);
  EXPECT_EQ(std::string(text), std::string(84, '_'));
}

}  // namespace
