#include "records/cypress_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A Cypress image whose records, from byte 17, are records; the rest erased.
std::vector<uint8_t> cypress_image(std::string_view records, size_t size = 1024) {
  std::vector<uint8_t> image(size, 0xFF);
  std::copy(records.begin(), records.end(), image.begin() + cypress_layout::records);
  return image;
}

// One record: its tag, its text and the zero byte.
std::string record(uint8_t tag, std::string_view text) {
  return static_cast<char>(tag) + std::string(text) + '\0';
}
const std::string end(1, static_cast<char>(cypress_layout::tag_end));
constexpr uint8_t desc = cypress_layout::tag_desc;
constexpr uint8_t dut_image = cypress_layout::tag_dut_image;

struct RecordsCase {
  const char* name;
  std::string records;
  std::optional<std::string> found;
};

void PrintTo(const RecordsCase& c, std::ostream* out) { *out << c.name; }

class FirstDutImageName : public testing::TestWithParam<RecordsCase> {};

TEST_P(FirstDutImageName, WalksTheRecords) {
  const std::vector<uint8_t> image = cypress_image(GetParam().records);
  const std::optional<std::string_view> found = first_dut_image_name(image);
  EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Records, FirstDutImageName,
    testing::Values(
        RecordsCase{"only", record(dut_image, "fmc.bin") + end, "fmc.bin"},
        RecordsCase{"after a desc", record(desc, "board") + record(dut_image, "fmc.bin") + end,
                    "fmc.bin"},
        // A tag byte inside another record's text starts no record.
        RecordsCase{"tag inside a text", record(desc, "a\x02x") + end, std::nullopt},
        RecordsCase{"empty first", record(dut_image, "") + record(dut_image, "second.bin") + end,
                    "second.bin"},
        RecordsCase{"first of two", record(dut_image, "a.bin") + record(dut_image, "b.bin") + end,
                    "a.bin"},
        RecordsCase{"unknown tag skipped", record(7, "zz") + record(dut_image, "fmc.bin") + end,
                    "fmc.bin"},
        RecordsCase{"after the end tag", end + record(dut_image, "fmc.bin"), std::nullopt},
        RecordsCase{"none", record(desc, "board") + end, std::nullopt},
        RecordsCase{"erased", "", std::nullopt}));

// A text without its zero byte runs to the end of the image, as the tool's
// dump shows it; a record that starts at the last byte has no text.
TEST(FirstDutImageNameAtTheEnd, ATextCutByTheImageEnd) {
  EXPECT_EQ(first_dut_image_name(cypress_image(record(desc, "") + "\x02nnn", 23)), "nnn");
  EXPECT_EQ(first_dut_image_name(cypress_image(record(desc, "nn") + "\x02", 22)), std::nullopt);
  EXPECT_EQ(first_dut_image_name(std::vector<uint8_t>(10, dut_image)), std::nullopt);
}

}  // namespace
