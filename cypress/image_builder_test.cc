/*
 * Checks the builder's images byte for byte, its refusals and its behaviour at the size limit. The
 * build function applies fields and finishes the image, and small helpers assemble the expected
 * bytes independently from a fixed header, records and an end tag. Parameterized suites cover
 * field values, missing identifiers and unknown keys. The FullImage fixture starts with both
 * identifiers applied, so its tests can finish the image after filling the record area.
 */
#include "cypress/image_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Image = std::array<uint8_t, 1024>;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<uint8_t>;

// An image built from fields on a buffer that held other bytes before.
struct Built {
  Image image;
  std::optional<size_t> length;
};

Built build(const Fields& fields) {
  Built built;
  // A non-zero fill makes a byte that the constructor failed to clear show up in the comparison.
  built.image.fill(0xAA);
  cypress_image_builder builder(built.image);
  for (const auto& [key, value] : fields)
    EXPECT_EQ(builder.apply(key, value), cypress_field::applied) << key;
  built.length = builder.finish();
  return built;
}

struct ImageCase {
  const char* name;
  Fields fields;
  Bytes image;  // the whole image up to its length; every byte after it is 0
  // Lets a failing case be reported by its name instead of a dump of its fields and bytes.
  friend void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }
};

class BuildsImage : public testing::TestWithParam<ImageCase> {};

TEST_P(BuildsImage, ByteForByte) {
  const Built built = build(GetParam().fields);
  // This has to be an ASSERT: the lines below dereference the length, which is empty when the
  // builder refused to finish.
  ASSERT_EQ(built.length, GetParam().image.size());
  EXPECT_EQ(Bytes(built.image.begin(), built.image.begin() + *built.length), GetParam().image);
  EXPECT_THAT(Bytes(built.image.begin() + *built.length, built.image.end()), testing::Each(0));
}

// The image of vid=0x04b4 and pid=0x1002: the header, the records, the end tag.
const Bytes header_bytes = {0xC0, 0xB4, 0x04, 0x02, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Joins the 17 header bytes, the records in the given order and the end tag, so an empty list
// gives 18 bytes.
Bytes image_of(std::vector<Bytes> records) {
  Bytes bytes = header_bytes;
  for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.push_back(0x01);
  return bytes;
}

// Sized at once: GCC 12 at -O2 reports a false overflow for a push_back
// after inserting an empty text.
Bytes record(uint8_t tag, const std::string& text) {
  Bytes bytes(text.size() + 2, 0x00);
  bytes.front() = tag;
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

// The 18-byte image without records, with the given bytes changed.
Bytes header(std::vector<std::pair<size_t, uint8_t>> changes) {
  Bytes bytes = image_of({});
  // Offsets are positions in the image: {9, 0x10} changes the first, most significant byte of the
  // memory size.
  for (const auto& [offset, value] : changes) bytes[offset] = value;
  return bytes;
}

const Fields vid_pid = {{"vid", "0x04b4"}, {"pid", "0x1002"}};

// The identifiers come first, so the cases that use this share header_bytes and differ only in
// what they add.
Fields with(Fields more) {
  Fields fields = vid_pid;
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// The number cases fix how values are read: 010 is octal 8, 4098 equals 0x1002, and 4294967295
// stops at 0x7FFFFFFF while -1 fills all 32 bits. A vid of abc is stored as 0 and still counts as
// given. In LastNumberWins the final mem_size of 0 must erase the earlier 5, so only version
// differs from the plain header.
INSTANTIATE_TEST_SUITE_P(
    Fields, BuildsImage,
    testing::Values(
        ImageCase{"VidAndPidOnly",
                  vid_pid,
                  {0xC0, 0xB4, 0x04, 0x02, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        ImageCase{"OneDescription", with({{"desc", "Board A"}}),
                  image_of({{0x00, 'B', 'o', 'a', 'r', 'd', ' ', 'A', 0x00}})},
        ImageCase{"PidBeforeVid", {{"pid", "0x1002"}, {"vid", "0x04b4"}}, header({})},
        ImageCase{"MemorySizeBigEndian", with({{"mem_size", "0x10000000"}}), header({{9, 0x10}})},
        ImageCase{"MemorySizeSaturates", with({{"mem_size", "4294967295"}}),
                  header({{9, 0x7F}, {10, 0xFF}, {11, 0xFF}, {12, 0xFF}})},
        ImageCase{"MemorySizeNegativeTakesAll32Bits", with({{"mem_size", "-1"}}),
                  header({{9, 0xFF}, {10, 0xFF}, {11, 0xFF}, {12, 0xFF}})},
        ImageCase{"MemorySpeedBigEndian", with({{"mem_speed", "0x01020304"}}),
                  header({{13, 1}, {14, 2}, {15, 3}, {16, 4}})},
        ImageCase{"VersionKeepsItsLow16Bits", with({{"version", "0x10203"}}),
                  header({{5, 0x03}, {6, 0x02}})},
        ImageCase{
            "VidMinusOne", {{"vid", "-1"}, {"pid", "0x1002"}}, header({{1, 0xFF}, {2, 0xFF}})},
        ImageCase{"VidWithoutANumberIsZeroAndPresent",
                  {{"vid", "abc"}, {"pid", "0x1002"}},
                  header({{1, 0}, {2, 0}})},
        ImageCase{"OctalAndDecimal", {{"vid", "010"}, {"pid", "4098"}}, header({{1, 8}, {2, 0}})},
        ImageCase{"LastNumberWins",
                  {{"vid", "1"},
                   {"pid", "2"},
                   {"vid", "0x04b4"},
                   {"version", "7"},
                   {"pid", "0x1002"},
                   {"version", "0x0100"},
                   {"mem_size", "5"},
                   {"mem_size", "0"}},
                  header({{5, 0x00}, {6, 0x01}})},
        ImageCase{"RecordsInTheOrderOfTheLines",
                  with({{"desc", "A"}, {"dut_image", "img.bin"}, {"desc", "B"}}),
                  image_of({record(0x00, "A"), record(0x02, "img.bin"), record(0x00, "B")})},
        ImageCase{"EmptyTextsStillMakeRecords", with({{"desc", ""}, {"dut_image", ""}}),
                  image_of({{0x00, 0x00}, {0x02, 0x00}})},
        ImageCase{"TextKeptExactly", with({{"desc", " a=b\r"}}),
                  image_of({record(0x00, " a=b\r")})}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

class MissingIdentifier : public testing::TestWithParam<Fields> {};

TEST_P(MissingIdentifier, HasNoLengthAndNoEndTag) {
  Image image;
  cypress_image_builder builder(image);
  for (const auto& [key, value] : GetParam()) builder.apply(key, value);
  EXPECT_EQ(builder.finish(), std::nullopt);
  // Byte 17 is where the end tag of an image without records would go. It stays 0 here, either
  // from the clearing or as the tag of the one description.
  EXPECT_NE(image[17], 0x01);
}

// One identifier alone is not enough, nor is one with a record, nor other numbers without either.
INSTANTIATE_TEST_SUITE_P(VidOrPid, MissingIdentifier,
                         testing::Values(Fields{}, Fields{{"vid", "0x04b4"}},
                                         Fields{{"pid", "0x1002"}, {"desc", "x"}},
                                         Fields{{"version", "1"}, {"mem_size", "1"}}));

class UnknownKey : public testing::TestWithParam<const char*> {};

TEST_P(UnknownKey, IsRefusedAndChangesNothing) {
  Image image;
  cypress_image_builder builder(image);
  // Taken after the constructor has cleared the image, so the comparison below shows only what
  // apply changed.
  const Image before = image;
  EXPECT_EQ(builder.apply(GetParam(), "0x04b4"), cypress_field::unknown);
  EXPECT_EQ(image, before);
  // A key such as VID must not mark the vid as given either.
  EXPECT_EQ(builder.finish(), std::nullopt);
}

// Near misses of real keys: other case, a space on either side, a letter too many, a shortened
// name, and a dash for the underscore.
INSTANTIATE_TEST_SUITE_P(WholeKeyCaseSensitive, UnknownKey,
                         testing::Values("VID", "Pid", "vid ", " vid", "vidx", "mem", "description",
                                         "dut-image", "", "# vid"));

TEST(cypress_image_builder, ClearsTheWholeBufferAndWritesTheBootMode) {
  Image image;
  image.fill(0xFF);
  cypress_image_builder builder(image);
  EXPECT_EQ(image[0], 0xC0);
  EXPECT_THAT(Bytes(image.begin() + 1, image.end()), testing::Each(0));
  // 1006 bytes: the header's 17 and the end tag's 1 are already taken off.
  EXPECT_EQ(builder.room(), 1024u - 17 - 1);
}

// The records and the end tag must lie within the 1024 bytes.
class FullImage : public testing::Test {
 protected:
  // Must be declared before builder, whose constructor writes into it. In the other order this
  // initializer would run last and wipe the boot mode byte.
  Image image{};
  cypress_image_builder builder{image};
  void SetUp() override {
    builder.apply("vid", "1");
    builder.apply("pid", "2");
  }
};

// The record takes 1004 + 2 = 1006 bytes: its tag at 17, the text in 18 to 1021 and the closing
// zero at 1022.
TEST_F(FullImage, TheLongestSingleRecordEndsWithTheEndTagAtTheLastByte) {
  EXPECT_EQ(builder.apply("desc", std::string(1004, 'd')), cypress_field::applied);
  EXPECT_EQ(builder.room(), 0u);
  EXPECT_EQ(builder.finish(), 1024u);
  EXPECT_EQ(image[1022], 0x00);
  EXPECT_EQ(image[1023], 0x01);
}

// A text of 1005 bytes needs 1007 where 1006 are left. The refusals must not use up room, so
// finish still gives the 18 bytes of an image without records.
TEST_F(FullImage, OneByteMoreIsRefusedAndWritesNothing) {
  const Image before = image;
  EXPECT_EQ(builder.apply("desc", std::string(1005, 'd')), cypress_field::no_room);
  EXPECT_EQ(builder.apply("dut_image", std::string(100000, 'i')), cypress_field::no_room);
  EXPECT_EQ(image, before);
  EXPECT_EQ(builder.room(), 1006u);
  EXPECT_EQ(builder.finish(), 18u);
}

// Each "x" takes 3 bytes, so 334 of them use 1002 of the 1006 and leave 4. The text "xxx" would
// need 5, while "yy" needs exactly 4. The last "x" record starts at 17 + 333 * 3 = 1016, where the
// final comparison begins.
TEST_F(FullImage, SmallRecordsFillItExactly) {
  for (int i = 0; i < 334; ++i) ASSERT_EQ(builder.apply("desc", "x"), cypress_field::applied);
  EXPECT_EQ(builder.room(), 4u);
  EXPECT_EQ(builder.apply("desc", "xxx"), cypress_field::no_room);
  EXPECT_EQ(builder.apply("dut_image", "yy"), cypress_field::applied);
  EXPECT_EQ(builder.room(), 0u);
  EXPECT_EQ(builder.apply("desc", ""), cypress_field::no_room);
  EXPECT_EQ(builder.apply("vid", "3"), cypress_field::applied);  // numbers still apply
  EXPECT_EQ(builder.finish(), 1024u);
  EXPECT_EQ(Bytes(image.begin() + 1016, image.end()),
            (Bytes{0x00, 'x', 0x00, 0x02, 'y', 'y', 0x00, 0x01}));
}

// The record takes 1005 bytes, and even an empty text needs 2, so the last byte cannot be used.
// The end tag follows the record directly at 1022 and byte 1023 keeps its cleared 0.
TEST_F(FullImage, OneByteLeftHoldsNoRecord) {
  builder.apply("desc", std::string(1003, 'd'));
  EXPECT_EQ(builder.room(), 1u);
  EXPECT_EQ(builder.apply("desc", ""), cypress_field::no_room);
  EXPECT_EQ(builder.finish(), 1023u);
  EXPECT_EQ(image[1022], 0x01);
  EXPECT_EQ(image[1023], 0x00);
}

}  // namespace
