/*
 * Checks the field-to-text conversion in three ways: against listed results, for writes outside
 * the buffer at many claimed lengths, and against a separate FRU reader. For the last, board_image
 * wraps a field in a small but complete FRU image, and witness_product_name picks the product name
 * out of that reader's lines. Result codes appear as plain numbers, 0 for success and 3 for
 * ipmi_error.
 */
#include "ipmi/field_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "ipmi/fru_witness.h"

namespace {

// Data may have at most 64 bytes, since the copy does not check the size.
ipmi_field make_field(int32_t type, std::vector<uint8_t> data, uint32_t language = 0) {
  ipmi_field field{};
  field.type = type;
  field.language = language;
  field.length = static_cast<uint32_t>(data.size());
  std::copy(data.begin(), data.end(), field.data);
  return field;
}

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

// With a count of 13 this gives codes 0 to 12, the complete BCD plus alphabet in order.
std::vector<uint8_t> iota_bytes(uint8_t count) {
  std::vector<uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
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

// The independent FRU reader must show our texts the same way. The image is a
// common header and a board area whose product name is the field under test.
std::vector<uint8_t> board_image(uint8_t type, const std::vector<uint8_t>& name) {
  // Gives the byte that brings the sum from the starting index on to 0 modulo 256. The header
  // bytes add up to 2, so its checksum is 254.
  auto checksum = [](const std::vector<uint8_t>& bytes, size_t from) {
    unsigned sum = 0;
    for (size_t i = from; i < bytes.size(); ++i) sum += bytes[i];
    return static_cast<uint8_t>(-sum);
  };
  // The board offset of 1 counts units of eight bytes: the area starts right behind the header,
  // which is eight bytes long with its checksum.
  std::vector<uint8_t> image{1, 0, 0, 1, 0, 0, 0};
  image.push_back(checksum(image, 0));
  std::vector<uint8_t> area{1, 0, 0, 0, 0, 0};
  auto put = [&area](uint8_t field_type, const std::vector<uint8_t>& data) {
    // Only six bits hold the size, so data must stay below 64 bytes; more would spill into the
    // type bits.
    area.push_back(static_cast<uint8_t>(size_t{field_type} << 6 | data.size()));
    area.insert(area.end(), data.begin(), data.end());
  };
  put(3, {'Q', 'V', 'R'});
  put(type, name);
  put(3, {'S', 'N'});
  put(3, {'P', 'N'});
  put(0, {});
  area.push_back(0xC1);
  // Pads with zeros to one byte short of a multiple of eight, leaving room for the checksum. A
  // one-byte name gives 20 bytes, padded to 23, so the area ends up 24 bytes long with a length of
  // 3.
  area.resize((area.size() + 1 + 7) / 8 * 8 - 1, 0);
  // The length must be in place before the checksum is taken, since the checksum covers it.
  area[1] = static_cast<uint8_t>((area.size() + 1) / 8);
  area.push_back(checksum(area, 0));
  image.insert(image.end(), area.begin(), area.end());
  return image;
}

std::string witness_product_name(const std::vector<uint8_t>& image) {
  const fru_witness::reading reading = fru_witness::read_back(image);
  const std::string label = "FRU Board Product Name: ";
  for (const std::string& line : reading.lines) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind(label, 0) == 0) return line.substr(label.size());
  }
  // A text of its own, so that a missing line shows up plainly in the failed comparison.
  return "no product name";
}

TEST(FieldToString, MatchesTheIndependentReader) {
  // 63 bytes is the longest field an image can hold; the formula spreads varied bit patterns over
  // it.
  std::vector<uint8_t> mixed(63);
  for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<uint8_t>(i * 37 + 5);
  std::vector<uint8_t> long_bcd(63);
  for (size_t i = 0; i < long_bcd.size(); ++i) long_bcd[i] = static_cast<uint8_t>(i % 13);
  const std::vector<ipmi_field> fields{make_field(2, {0x29}),
                                       make_field(2, {0x29, 0xDC}),
                                       make_field(2, {0x29, 0xDC, 0xA6}),
                                       make_field(2, {0x29, 0xDC, 0xA6, 0xFF}),
                                       make_field(2, mixed),
                                       make_field(1, iota_bytes(13)),
                                       make_field(1, {0x09, 0x0C, 0x00}),
                                       make_field(1, long_bcd)};
  for (const ipmi_field& field : fields) {
    char text[ipmi_text_size];
    ASSERT_EQ(ipmi_field_to_string(field, text), 0);
    const std::vector<uint8_t> data(field.data, field.data + field.length);
    // The reader's lines are compared without their surrounding blanks.
    std::string expected = text;
    // Trimming matters here: the long BCD field ends with code 62 % 13 = 10, a blank. A text of
    // blanks only becomes empty, because npos + 1 is 0.
    expected.erase(expected.find_last_not_of(' ') + 1);
    expected.erase(0, expected.find_first_not_of(' '));
    EXPECT_EQ(witness_product_name(board_image(static_cast<uint8_t>(field.type), data)), expected)
        << "type " << field.type << " length " << field.length;
  }
}

}  // namespace
