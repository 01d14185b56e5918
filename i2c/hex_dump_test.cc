/*
 * Checks the dump text exactly, since both the screen and the save file depend on its layout.
 * Short arrays pin down single rows and the character column, while a 1024-byte counting buffer
 * checks row counts, offsets and the last row.
 */
#include "i2c/hex_dump.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The values start again every 256 bytes, so byte 256 is 0x00 and byte 1016 is 0xF8.
std::array<uint8_t, 1024> counting_bytes() {
  std::array<uint8_t, 1024> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

// Each row begins with a line end and none follows the last, so the number of line ends is the
// number of rows.
std::size_t rows(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

// The byte 0x20 prints as a blank plus its separator, which is why three blanks stand between z
// and 0.
TEST(HexDump, ScreenRowHasAColonAfterTheOffset) {
  const std::array<uint8_t, 8> bytes = {0x48, 0x69, 0x21, 0x00, 0xFF, 0x7A, 0x20, 0x30};
  EXPECT_EQ(hex_dump(bytes, 8, hex_dump_form::screen),
            "\n000: 48 69 21 00 FF 7A 20 30 H i ! . . z   0 ");
}

TEST(HexDump, FileRowHasNoColon) {
  const std::array<uint8_t, 8> bytes = {0x48, 0x69, 0x21, 0x00, 0xFF, 0x7A, 0x20, 0x30};
  EXPECT_EQ(hex_dump(bytes, 8, hex_dump_form::file),
            "\n000 48 69 21 00 FF 7A 20 30 H i ! . . z   0 ");
}

struct CharacterCase {
  uint8_t byte;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case.
void PrintTo(const CharacterCase& c, std::ostream* out) {
  *out << "byte " << static_cast<int>(c.byte) << " shown as \"" << c.shown << '"';
}

class CharacterColumn : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterColumn, ShowsOnlyBlankToLowerZAsThemselves) {
  std::array<uint8_t, 8> bytes{};
  bytes.fill(0x2D);  // '-'
  // The byte under test sits between known ones, so a character of the wrong width would shift the
  // dashes after it.
  bytes[3] = GetParam().byte;
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", GetParam().byte);
  EXPECT_EQ(hex_dump(bytes, 8, hex_dump_form::screen), std::string("\n000: 2D 2D 2D ") + hex +
                                                           " 2D 2D 2D 2D - - - " +
                                                           GetParam().shown + "- - - - ");
}

// The values lie on both sides of each limit: 0x1F and 0x20 at the lower, 0x7A and 0x7B at the
// upper. 0x80 and 0xFF are negative as signed characters and become dots.
INSTANTIATE_TEST_SUITE_P(Bytes, CharacterColumn,
                         testing::Values(CharacterCase{0x41, "A "}, CharacterCase{0x7A, "z "},
                                         CharacterCase{0x7B, ". "}, CharacterCase{0x80, ". "},
                                         CharacterCase{0x20, "  "}, CharacterCase{0x1F, ". "},
                                         CharacterCase{0x00, ". "}, CharacterCase{0xFF, ". "},
                                         CharacterCase{0x7F, ". "}));

// A count of 5 still prints 8 bytes, all below 0x20 and so shown as dots.
TEST(HexDump, AShortCountStillShowsAWholeRow) {
  const auto bytes = counting_bytes();
  EXPECT_EQ(hex_dump(bytes, 5, hex_dump_form::screen),
            "\n000: 00 01 02 03 04 05 06 07 . . . . . . . . ");
}

TEST(HexDump, OneByteMoreThanARowStartsTheNext) {
  const auto bytes = counting_bytes();
  const std::string text = hex_dump(bytes, 9, hex_dump_form::file);
  EXPECT_EQ(rows(text), 2u);
  EXPECT_EQ(text.substr(text.rfind('\n')), "\n008 08 09 0A 0B 0C 0D 0E 0F . . . . . . . . ");
}

// 256 bytes make 32 rows of 8, the last at offset 248, or 0F8 in hex.
TEST(HexDump, DefaultLengthGivesThirtyTwoRowsWithThreeDigitOffsets) {
  const auto bytes = counting_bytes();
  const std::string text = hex_dump(bytes, 256, hex_dump_form::screen);
  EXPECT_EQ(rows(text), 32u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(text.rfind("\n000: ", 0), 0u);
  EXPECT_NE(text.find("\n0F8: F8 F9 FA FB FC FD FE FF . . . . . . . . "), std::string::npos);
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find("\n100"), std::string::npos);
}

// 1024 bytes make 128 rows; the last starts at 1016, which is 3F8 in hex.
TEST(HexDump, TheWholeBufferEndsAtOffset3F8) {
  const auto bytes = counting_bytes();
  const std::string text = hex_dump(bytes, 1024, hex_dump_form::file);
  EXPECT_EQ(rows(text), 128u);
  EXPECT_EQ(text.substr(text.rfind('\n')), "\n3F8 F8 F9 FA FB FC FD FE FF . . . . . . . . ");
}

TEST(HexDump, NothingToShowIsEmpty) {
  const auto bytes = counting_bytes();
  EXPECT_EQ(hex_dump(bytes, 0, hex_dump_form::screen), "");
  // An empty buffer has no whole row, so the count of 8 is cut to 0.
  EXPECT_EQ(hex_dump({}, 8, hex_dump_form::screen), "");
}

TEST(HexDump, NeverReachesPastTheBuffer) {
  // 12 bytes hold one whole row; the second would run 4 bytes past the end.
  const std::array<uint8_t, 12> bytes = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
  // The four bytes after the listed ones are zero and must not appear.
  EXPECT_EQ(hex_dump(bytes, 12, hex_dump_form::screen),
            "\n000: 41 42 43 44 45 46 47 48 A B C D E F G H ");
  EXPECT_EQ(hex_dump(bytes, 1000, hex_dump_form::screen),
            hex_dump(bytes, 8, hex_dump_form::screen));
}

}  // namespace
