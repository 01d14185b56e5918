/*
 * Pins down the text printed for a tagged image: which entries appear, where their text ends and
 * where the listing stops. Most images are a few chosen bytes at the front of a full-size buffer,
 * with a fill value behind them that decides what the walk meets next.
 */
#include "dut/tagged_dump.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "board/kxdll.h"

namespace {

using namespace std::string_literals;
using Image = std::array<uint8_t, KX_EEPROM_SIZE>;

// The bytes must fit in the image, because the copy doesn't check.
Image image_of(const std::string& bytes, uint8_t fill) {
  Image image;
  image.fill(fill);
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

std::string dump(const Image& image) {
  std::ostringstream out;
  dump_tagged_image(out, image);
  return out.str();
}

const std::string heading = "\n\nDUT EEPROM:\n";

TEST(DumpTaggedImage, ShowsTheSevenByteImage) {
  EXPECT_EQ(dump(image_of(std::string("\0ADC1\0\x05", 7), 0)), heading + "device:ADC1\n");
}

TEST(DumpTaggedImage, AnErasedEepromShowsOnlyTheHeading) {
  // 0xFF is an unknown tag, and with no zero behind it its text takes up the rest of the image.
  EXPECT_EQ(dump(image_of("", 0xFF)), heading);
}

TEST(DumpTaggedImage, AnAllZeroEepromShows128EmptyDevices) {
  std::string expected = heading;
  // Tag 0 with an empty text takes two bytes, so 256 / 2 = 128 entries begin inside the window.
  for (int i = 0; i < 128; ++i) expected += "device:\n";
  EXPECT_EQ(dump(image_of("", 0x00)), expected);
}

TEST(DumpTaggedImage, SkipsUnknownTagsWithTheirText) {
  // The literal is split after \x01 because B is a hex digit and would join the escape. Behind end
  // tag 5 lies what would read as a device entry, which must not appear.
  const std::string bytes =
      "\x0Bzz\0\x01"
      "B\0\xFFq\0\x0Au\0\x05\0"
      "after\0"s;
  EXPECT_EQ(dump(image_of(bytes, 0)), heading + "revision:B\nurl:u\n");
}

TEST(DumpTaggedImage, PrintsTheTextBytesAsTheyAre) {
  const std::string text = "\x01\x7F\x80\xFE\xFF\r\t =:"s;
  EXPECT_EQ(dump(image_of('\x02' + text + '\0' + '\x05', 0)), heading + "mfg_date:" + text + "\n");
}

// Entries beginning at or beyond offset 256 are not shown, even before the end tag.
TEST(DumpTaggedImage, ShowsOnlyEntriesBeginningInTheFirst256Bytes) {
  std::string bytes = '\0' + std::string(252, 'a') + '\0';  // 0 to 253
  bytes += std::string("\x01r\0", 3);                       // begins at 254
  bytes += std::string("\x02m\0\x05", 4);                   // begins at 257
  EXPECT_EQ(dump(image_of(bytes, 0)),
            heading + "device:" + std::string(252, 'a') + "\nrevision:r\n");
}

TEST(DumpTaggedImage, AnEntryMayRunPastOffset256) {
  const std::string long_text(600, 'L');
  // The url entry begins at 3 and its closing zero is at 604, so the next entry begins at 605,
  // outside the window, and is left out.
  const std::string bytes = std::string(
                                "\x01"
                                "a\0",
                                3) +
                            '\x0A' + long_text + '\0' + '\x03' + "g";
  EXPECT_EQ(dump(image_of(bytes, 0)), heading + "revision:a\nurl:" + long_text + "\n");
}

// Without a 0x00 the text ends with the buffer, and nothing beyond it is read.
TEST(DumpTaggedImage, TextWithoutItsZeroEndsAtTheBufferEnd) {
  Image image = image_of("", 'T');
  image[0] = 0x0A;
  // The tag takes one of the 1024 bytes, which leaves 1023 for the text.
  EXPECT_EQ(dump(image), heading + "url:" + std::string(1023, 'T') + "\n");

  // The last entry the window admits begins at 254.
  Image last = image_of("", 0x00);
  // Fills 0 to 253 with 127 empty revision entries of two bytes, so that the next one begins at
  // 254.
  for (size_t i = 0; i < 254; i += 2) last[i] = 0x01;
  last[254] = 0x04;
  std::fill(last.begin() + 255, last.end(), 'E');
  std::string expected = heading;
  for (int i = 0; i < 127; ++i) expected += "revision:\n";
  // The text covers 255 to 1023, which is 769 bytes.
  EXPECT_EQ(dump(last), expected + "test_date:" + std::string(769, 'E') + "\n");
}

TEST(DumpTaggedImage, AShortBufferIsReadOnlyToItsEnd) {
  // No zero and no end tag: the span's length alone stops the text.
  const uint8_t bytes[] = {0x00, 'a', 'b'};
  std::ostringstream out;
  dump_tagged_image(out, bytes);
  EXPECT_EQ(out.str(), heading + "device:ab\n");
}

}  // namespace
