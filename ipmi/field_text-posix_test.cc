// The texts of fields as the independent FRU reader shows them: Linux only,
// as the reader, ipmi-fru of freeipmi-tools, is a Linux program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ipmi/field_text.h"
#include "ipmi/fru_test_images.h"
#include "ipmi/fru_witness.h"
#include "ipmi/test_support.h"

namespace {

// The independent FRU reader must show our texts the same way. The image is a
// common header and a board area whose product name is the field under test.
std::vector<uint8_t> board_image(uint8_t type, const std::vector<uint8_t>& name) {
  return fru_test::concat({fru_test::common_header(0, 0, 1, 0, 0),
                           fru_test::board_area(0, 0,
                                                {fru_test::text("QVR"), fru_test::field(type, name),
                                                 fru_test::text("SN"), fru_test::text("PN"),
                                                 fru_test::field(IPMI_TYPE_BINARY, {})})});
}

std::string witness_product_name(const std::vector<uint8_t>& image) {
  const fru_witness::reading reading = fru_witness::read_back(image);
  const std::string label = "FRU Board Product Name: ";
  for (const std::string& line : reading.lines) {
    if (line.rfind(label, 0) == 0) return line.substr(label.size());
  }
  return "no product name";
}

TEST(FieldToString, MatchesTheIndependentReader) {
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
    expected.erase(expected.find_last_not_of(' ') + 1);
    expected.erase(0, expected.find_first_not_of(' '));
    EXPECT_EQ(witness_product_name(board_image(static_cast<uint8_t>(field.type), data)), expected)
        << "type " << field.type << " length " << field.length;
  }
}

}  // namespace
