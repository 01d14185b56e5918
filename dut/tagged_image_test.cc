/*
 * Feeds short dut.txt texts to build_tagged_image and checks the bytes, the returned length and
 * both standard streams. The build helper runs one build and gathers these in a Build, on which
 * the tests then make their checks. Cases go from single entries and their order, through refused
 * lines with their exact messages, to an image filled to its last byte. The final test hands a
 * finished image to dump_tagged_image, which ties writer and reader together.
 */
#include "dut/tagged_image.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "dut/tagged_dump.h"

namespace {

struct Build {
  size_t length;
  std::array<uint8_t, KX_EEPROM_SIZE> image;
  std::string out;
  std::string err;

  // Only the finished part of the image; a refused build has length 0 and gives an empty vector.
  std::vector<uint8_t> bytes() const { return {image.begin(), image.begin() + long(length)}; }
};

Build build(const std::string& text) {
  Build result;
  result.image.fill(0xAA);  // the builder must clear what it does not write
  field_source in("dut.txt", text);
  // Both captures must be ended by their GetCaptured calls before the next build starts new ones.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  result.length = build_tagged_image(in, result.image);
  result.out = testing::internal::GetCapturedStdout();
  result.err = testing::internal::GetCapturedStderr();
  return result;
}

// Takes a std::string, not a C string, so that zero bytes inside the expected text are kept.
std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(BuildTaggedImage, OneDeviceLineGivesSevenBytesAndZerosBehind) {
  const Build b = build("device=ADC1\n");
  EXPECT_EQ(b.bytes(), (std::vector<uint8_t>{0x00, 'A', 'D', 'C', '1', 0x00, 0x05}));
  // ASSERT stops at the first stray byte; EXPECT could report up to 1017 of them.
  for (size_t i = 7; i < KX_EEPROM_SIZE; ++i) ASSERT_EQ(b.image[i], 0) << i;
  EXPECT_EQ(b.out, "device=ADC1\n");
  EXPECT_EQ(b.err, "");
}

TEST(BuildTaggedImage, EntriesFollowTheFileOrderAndRepeat) {
  // The comment and the blank line leave no entry, the url is split at its first '=' only, and
  // device may come last.
  const Build b =
      build("# a board\n\nrevision=B\nurl=http://x/y?a=b\nrevision=C\ngood=\ndevice=D\n");
  // The literals are split after \x01 and \x00 because B, C and D are hex digits and would join
  // the escape. Explicit lengths keep the embedded zeros: 3 + 16 + 3 + 2 + 4 makes 28 bytes.
  EXPECT_EQ(b.bytes(), bytes_of(std::string("\x01"
                                            "B\0",
                                            3) +
                                std::string("\x0Ahttp://x/y?a=b\0", 16) +
                                std::string("\x01"
                                            "C\0",
                                            3) +
                                std::string("\x03\0", 2) +
                                std::string("\x00"
                                            "D\0\x05",
                                            4)));
}

TEST(BuildTaggedImage, AnEmptyDeviceIsAnEntryOfTwoZeros) {
  // The first zero is the tag of device and the second ends its empty value, so a zero tag does
  // not mean the end of the image.
  EXPECT_EQ(build("device=\n").bytes(), (std::vector<uint8_t>{0x00, 0x00, 0x05}));
}

TEST(BuildTaggedImage, EveryKeyWritesItsTag) {
  const Build b = build(
      "device=a0\nrevision=a1\nmfg_date=a2\ngood=a3\ntest_date=a4\nunpacker_name=a6\n"
      "unpacker_params=a7\nfpga_bit=a8\ncontrol_panel=a9\nurl=a10\n");
  std::string expected;
  // Tag 5 is left out: it is the end tag and no key writes it.
  for (int tag : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
    expected += char(tag) + ("a" + std::to_string(tag)) + '\0';
  }
  EXPECT_EQ(b.bytes(), bytes_of(expected + '\x05'));
}

// Every byte a field file line can carry reaches the image as it is: all but
// the line feed and the NUL byte, and the carriage return where it does not
// end the line.
TEST(BuildTaggedImage, KeepsEveryByteOfTheValue) {
  std::string value;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '\n') value += char(byte);
  }
  // One carriage return before each line feed belongs to the line end. The device value loses none
  // of its 254 bytes, and of the two after url= the first stays as the value.
  const Build b = build("device=" + value + "\r\nurl=\r\r\n");
  EXPECT_EQ(b.bytes(), bytes_of('\0' + value + '\0' + "\x0A\r" + '\0' + '\x05'));
}

// A field file and the whole of standard error it must cause.
struct Refusal {
  const char* text;
  const char* err;
};

class BuildTaggedImageRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(BuildTaggedImageRefuses, WithItsMessage) {
  const Build b = build(GetParam().text);
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(b.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BuildTaggedImageRefuses,
    testing::Values(Refusal{"", "device field must be specified.\n"},
                    Refusal{"# only\n\n#comments\n", "device field must be specified.\n"},
                    Refusal{"revision=A\n", "device field must be specified.\n"},
                    Refusal{"device=A\n\nDevice=B\n", "Line 3: Unknown field:Device\n"},
                    Refusal{"device=A\ndevice =B\n", "Line 2: Unknown field:device \n"},
                    Refusal{"# x\nvid=1\ndevice=A\n", "Line 2: Unknown field:vid\n"},
                    Refusal{"device=A\nrevision\n", "Line 2: Malformed line:revision\n"},
                    Refusal{"=A\ndevice=A\n", "Line 1: Malformed line:=A\n"}));

TEST(BuildTaggedImage, StopsAtTheFirstBadLine) {
  // Only the accepted line is echoed.
  const Build b = build("device=A\nbad\nnot=read\n");
  EXPECT_EQ(b.out, "device=A\n");
}

// An entry takes its value's length plus 2 bytes, and the end tag one more.
TEST(BuildTaggedImage, FillsTheWholeEepromExactly) {
  const std::string first(1000, 'x');
  const std::string last(1024 - 1002 - 2 - 1, 'y');
  // The first entry takes 1002 bytes and the second 19 + 2 = 21, which ends at offset 1022 and
  // leaves 1023 for the end tag.
  const Build b = build("device=" + first + "\nurl=" + last + "\n");
  EXPECT_EQ(b.length, 1024u);
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(b.image[1023], 0x05);
  EXPECT_EQ(b.image[1022], 0x00);
}

TEST(BuildTaggedImage, RefusesAnEntryThatWouldNotFitAndNamesItsLine) {
  const std::string first(1000, 'x');
  // One byte more makes the entry 22 bytes: it would end exactly at 1024, with no room for the end
  // tag.
  const std::string last(1024 - 1002 - 2 - 1 + 1, 'y');
  const Build b = build("device=" + first + "\n# more\nurl=" + last + "\ndevice=never read\n");
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(b.err, "Line 3: Field does not fit in the 1024-byte DUT EEPROM:url\n");
  // The url line is echoed although it is refused, so the echo comes before the check for room;
  // the line after it is not read.
  EXPECT_EQ(b.out, "device=" + first + "\nurl=" + last + "\n");
}

TEST(BuildTaggedImage, RefusesAValueLongerThanTheEeprom) {
  const Build b = build("device=" + std::string(5000, 'z') + "\n");
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(b.err, "Line 1: Field does not fit in the 1024-byte DUT EEPROM:device\n");
}

TEST(BuildTaggedImage, ItsImageDumpsAsItsFields) {
  // The entries begin at offsets 0, 6 and 9, well inside the dump's window of 256.
  const Build b = build("device=ADC1\nrevision=B\nrevision=C\n");
  std::ostringstream out;
  dump_tagged_image(out, b.image);
  EXPECT_EQ(out.str(), "\n\nDUT EEPROM:\ndevice:ADC1\nrevision:B\nrevision:C\n");
}

}  // namespace
