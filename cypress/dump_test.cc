/*
 * Compares the complete printed text of hand-made and builder-made images, so a missing, extra or
 * misplaced line fails a test. Each image also goes through the lookup that decides whether a DUT
 * image is named, wherever print() is used, since the two must agree on where records begin. The
 * Records fixture lays records one after another from offset 17, with the header left at a filler
 * value.
 */
#include "cypress/dump.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "cypress/image_builder.h"
#include "records/cypress_records.h"

namespace {

using Image = std::array<uint8_t, 1024>;

struct Printed {
  std::string text;
  bool names_dut_image;
};

// The flag comes from first_dut_image_name, not from the printing, so a test can see a dut_image
// line and still expect no name.
Printed print(const Image& image) {
  std::ostringstream out;
  print_cypress_eeprom(out, image);
  return {out.str(), first_dut_image_name(image).has_value()};
}

// The lines before the records, for a header of the given values.
std::string header(const char* boot, const char* vid, const char* pid, const char* version,
                   const char* config, const char* size, const char* speed) {
  return std::string("\n\nCypress EEPROM:\n") + "Boot mode:" + boot + "\nVID:" + vid +
         "\nPID:" + pid + "\nVersion:" + version + "\nConfig:" + config + "\nMemory size:" + size +
         "\nMemory speed:" + speed + "\n";
}

const std::string all_zero_header = header("0", "0", "0", "0", "0", "0", "0");

// An image with the end tag right after the header, then records put in.
class Records : public testing::Test {
 protected:
  Image image{};
  size_t next = 17;

  // A nonzero filler, so a header field read from the wrong place or a text without its zero shows
  // up. No end tag exists until put() or the test writes one.
  void SetUp() override { image.fill(0x55); }
  // Leaves next on the end tag, so a further put() overwrites it and the list stays closed. From
  // 17, "aio.bin" takes its tag at 17, text at 18 to 24, zero at 25 and the end tag at 26. The
  // text must leave room for these bytes, as nothing here checks it.
  void put(uint8_t tag, const std::string& text) {
    image[next] = tag;
    std::memcpy(&image[next + 1], text.data(), text.size());
    image[next + 1 + text.size()] = 0;
    next += text.size() + 2;
    image[next] = 0x01;
  }
  static std::string header_55() {
    return header("0x55", "0x5555", "0x5555", "0x5555", "0x55", "0x55555555", "0x55555555");
  }
};

TEST(PrintCypressEeprom, AProgrammedImage) {
  Image image;
  cypress_image_builder builder(image);
  builder.apply("vid", "0x04b4");
  builder.apply("pid", "0x1002");
  builder.apply("desc", "test");
  builder.finish();
  const Printed printed = print(image);
  // Leading zeros are dropped, so 0x04b4 prints as 0x4b4, and fields not given print as a bare 0.
  EXPECT_EQ(printed.text, header("0xc0", "0x4b4", "0x1002", "0", "0", "0", "0") + "desc:test\n");
  EXPECT_FALSE(printed.names_dut_image);
}

TEST(PrintCypressEeprom, EveryFieldInItsByteOrder) {
  Image image{};
  // The differing bytes reveal the order: 0x34 0x56 prints as 0x5634, low byte first, but 01 02 03
  // 04 as 0x1020304, high byte first. The 0xEE at offset 8 is not printed.
  const uint8_t head[17] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF1, 0xEE,
                            0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0};
  std::memcpy(image.data(), head, sizeof head);
  image[17] = 0x01;
  EXPECT_EQ(print(image).text,
            header("0x12", "0x5634", "0x9a78", "0xdebc", "0xf1", "0x1020304", "0xa0b0c0d0"));
}

// 0xFF is a tag without a key, so the unterminated record it starts is passed over without a line.
TEST(PrintCypressEeprom, AnErasedEepromHasNoRecords) {
  Image image;
  image.fill(0xFF);
  const Printed printed = print(image);
  EXPECT_EQ(printed.text,
            header("0xff", "0xffff", "0xffff", "0xffff", "0xff", "0xffffffff", "0xffffffff"));
  EXPECT_FALSE(printed.names_dut_image);
}

TEST(PrintCypressEeprom, AnAllZeroImageIsADescriptionAtEverySecondByte) {
  std::string expected = all_zero_header;
  // A zero tag and an empty text take two bytes, so records start at 17, 19 and so on up to 1023,
  // where the last has a tag but no room for its zero.
  for (int offset = 17; offset < 1024; offset += 2) expected += "desc:\n";  // 504 lines
  EXPECT_EQ(print(Image{}).text, expected);
}

TEST_F(Records, AnEndTagAtTheFirstRecordEndsTheDump) {
  image[17] = 0x01;
  EXPECT_EQ(print(image).text, header_55());
}

// The line is printed for the key alone, but an empty text does not count as a name.
TEST_F(Records, AnEmptyDutImageIsShownButNamesNoImage) {
  put(0x02, "");
  const Printed printed = print(image);
  EXPECT_EQ(printed.text, header_55() + "dut_image:\n");
  EXPECT_FALSE(printed.names_dut_image);
}

TEST_F(Records, ADutImageWithTextNamesAnImage) {
  put(0x00, "all-in-one");
  put(0x02, "aio.bin");
  const Printed printed = print(image);
  EXPECT_EQ(printed.text, header_55() + "desc:all-in-one\ndut_image:aio.bin\n");
  EXPECT_TRUE(printed.names_dut_image);
}

// The walk must step over the text of an unknown tag as well; otherwise the letters of "hidden"
// would be taken for tags.
TEST_F(Records, OtherTagsAreSkippedSilently) {
  put(0x00, "first");
  put(0x03, "hidden");
  put(0xFF, "");
  put(0x00, "second");
  EXPECT_EQ(print(image).text, header_55() + "desc:first\ndesc:second\n");
}

// The builder works over the 0x55 filler here, so the zeros expected in the header also show that
// it does not keep old bytes.
TEST_F(Records, RecordsBuiltFromAFileComeBackInItsOrder) {
  cypress_image_builder builder(image);
  for (const auto& [key, value] : {std::pair{"vid", "1"},
                                   {"pid", "2"},
                                   {"desc", "Board A"},
                                   {"desc", "rev 2"},
                                   {"dut_image", "dut.bin"}})
    builder.apply(key, value);
  builder.finish();
  EXPECT_EQ(print(image).text, header("0xc0", "0x1", "0x2", "0", "0", "0", "0") +
                                   "desc:Board A\ndesc:rev 2\ndut_image:dut.bin\n");
}

// A text without its zero byte is shown as far as the image goes.
TEST_F(Records, AnUnterminatedDescriptionIsCutAtTheImageEnd) {
  put(0x00, "x");
  // Turns the end tag at offset 20 into a new desc tag; the 1003 bytes from 21 to 1023 are then
  // its text, with no zero among them.
  image[next] = 0x00;
  std::memset(&image[next + 1], 'a', 1023 - next);
  const Printed printed = print(image);
  EXPECT_EQ(printed.text, header_55() + "desc:x\ndesc:" + std::string(1023 - next, 'a') + "\n");
}

// The name lookup takes the same cut text as the printing does, here 1006 letters from offset 18
// on.
TEST_F(Records, AnUnterminatedDutImageStillNamesAnImage) {
  image[17] = 0x02;
  std::memset(&image[18], 'i', 1024 - 18);
  const Printed printed = print(image);
  EXPECT_EQ(printed.text, header_55() + "dut_image:" + std::string(1024 - 18, 'i') + "\n");
  EXPECT_TRUE(printed.names_dut_image);
}

// The text would begin at offset 1024, past the image, so it must come out empty without a read
// there.
TEST_F(Records, ATagInTheLastByteHasAnEmptyText) {
  std::memset(&image[17], 0x03, 1023 - 17);  // one unterminated tag-3 record...
  image[1022] = 0x00;                        // ...ended just before the last byte
  image[1023] = 0x02;
  const Printed printed = print(image);
  EXPECT_EQ(printed.text, header_55() + "dut_image:\n");
  EXPECT_FALSE(printed.names_dut_image);
}

// The stream is set to upper case, a base prefix and a fill character, any of which would change
// the output if the printing relied on stream formatting.
TEST(PrintCypressEeprom, KeepsItsOwnFormatAndLeavesTheStreamsAlone) {
  std::ostringstream out;
  out << std::uppercase << std::showbase << std::hex << std::left << std::setfill('*');
  const std::ios::fmtflags flags = out.flags();
  Image image{};
  image[1] = 0xAB;
  image[17] = 0x01;
  print_cypress_eeprom(out, image);
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.fill(), '*');
  EXPECT_EQ(out.str(), header("0", "0xab", "0", "0", "0", "0", "0"));
  out.str("");
  // Still prints as 0XFF, so the caller's settings are in force after the dump.
  out << 255;
  EXPECT_EQ(out.str(), "0XFF");
}

}  // namespace
