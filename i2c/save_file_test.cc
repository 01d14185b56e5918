/*
 * Checks the save file's name for ordinary, absent and path-like address texts. Each case gives
 * the address as typed and the full name expected.
 */
#include "i2c/save_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Without a value the address counts as absent, which gives the same name as the text "0".
struct NameCase {
  std::optional<std::string> address_text;
  const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.address_text.value_or("(absent)") << "\" gives " << c.name;
}

class SaveFileName : public testing::TestWithParam<NameCase> {};

TEST_P(SaveFileName, StaysInTheCurrentDirectory) {
  EXPECT_EQ(save_file_name(GetParam().address_text), GetParam().name);
}

// The text is not read as a number, so 0X7f and 0120 keep their spelling. Dots stay as they are:
// ".." followed by ".txt" gives three dots in a row.
INSTANTIATE_TEST_SUITE_P(
    AddressTexts, SaveFileName,
    testing::Values(
        NameCase{"0x50", "cardstamp_save_0x50.txt"}, NameCase{"80", "cardstamp_save_80.txt"},
        NameCase{"0X7f", "cardstamp_save_0X7f.txt"}, NameCase{"0120", "cardstamp_save_0120.txt"},
        NameCase{"-1", "cardstamp_save_-1.txt"}, NameCase{std::nullopt, "cardstamp_save_0.txt"},
        NameCase{"", "cardstamp_save_.txt"}, NameCase{"..", "cardstamp_save_...txt"},
        NameCase{"../x", "cardstamp_save_.._x.txt"}, NameCase{"a/b", "cardstamp_save_a_b.txt"},
        NameCase{"/", "cardstamp_save__.txt"},
        NameCase{"/etc/passwd", "cardstamp_save__etc_passwd.txt"},
        NameCase{"0x50/../../", "cardstamp_save_0x50_.._.._.txt"}));

}  // namespace
