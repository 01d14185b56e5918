#include "text/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShownCase {
  std::string text;
  std::string shown;
};

class TerminalSafe : public testing::TestWithParam<ShownCase> {};

TEST_P(TerminalSafe, ShowsControlBytesAsHexEscapes) {
  EXPECT_EQ(terminal_safe(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalSafe,
    testing::Values(ShownCase{"", ""}, ShownCase{"Board 7 rev. B", "Board 7 rev. B"},
                    // A window title, a cursor moved up and a line erased: nothing acts.
                    ShownCase{"\x1b]2;x\a\x1b[1A\x1b[2K", "\\x1b]2;x\\x07\\x1b[1A\\x1b[2K"},
                    ShownCase{"a\tb", "a\tb"},  // tab alone passes
                    ShownCase{"a\nb\rc", "a\\x0ab\\x0dc"},
                    ShownCase{std::string("a\0b", 3), "a\\x00b"},
                    ShownCase{"\x1f\x20\x7e\x7f", "\\x1f ~\\x7f"},
                    // Bytes from 0x80 up are not control bytes: UTF-8 and Latin-1 stay.
                    ShownCase{"Gr\xc3\xbc\xc3\x9f\x65 \xe9\x80\x9f\xff",
                              "Gr\xc3\xbc\xc3\x9f\x65 \xe9\x80\x9f\xff"},
                    // A backslash is no control byte: the text is shown, not quoted.
                    ShownCase{"\\x1b", "\\x1b"}));

TEST(ControlBytes, AreTheC0RangeAndDelete) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(is_control_byte(static_cast<unsigned char>(byte)), byte < 0x20 || byte == 0x7F)
        << byte;
  }
}

TEST(HexEscape, IsLowerCaseWithTwoDigits) {
  std::string out = "<";
  append_hex_escape(out, 0x00);
  append_hex_escape(out, 0x1b);
  append_hex_escape(out, 0xAF);
  EXPECT_EQ(out, "<\\x00\\x1b\\xaf");
}

}  // namespace
