/*
 * Checks record_writer and walk_records against each other: what the writer lays down is read back
 * by the walk, and byte arrays built by hand cover shapes the writer does not produce, such as a
 * text without its 0x00. The RecordList tests run once per entry of layouts, so one body covers
 * both start offsets and both end tags. The WalkRecords tests pin down the window, the early stop
 * and a start outside the image.
 */
#include "records/record_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct walked {
  size_t offset;
  uint8_t tag;
  std::string text;
  bool operator==(const walked&) const = default;
};

void PrintTo(const walked& w, std::ostream* out) {
  *out << "{" << w.offset << ", " << int(w.tag) << ", \"" << w.text << "\"}";
}

// Copies each text, since a record_view only points into the image, and returns true throughout so
// that the walk ends by itself.
std::vector<walked> walk_all(std::span<const uint8_t> image, size_t start, size_t window,
                             uint8_t end_tag) {
  std::vector<walked> seen;
  walk_records(image, start, window, end_tag, [&](const record_view& record) {
    seen.push_back({record.offset, record.tag, std::string(record.text)});
    return true;
  });
  return seen;
}

// The two lists the EEPROMs hold: the Cypress records after a 17-byte header,
// the tagged DUT layout from byte 0.
struct layout {
  const char* name;
  size_t start;
  uint8_t end_tag;
};
constexpr layout layouts[] = {{"cypress", 17, 0x01}, {"tagged", 0, 0x05}};

class RecordList : public testing::TestWithParam<layout> {};

TEST_P(RecordList, WritesRecordsAndTheEndTagThatTheWalkReadsBack) {
  const layout list = GetParam();
  std::array<uint8_t, 64> image{};
  // The filler differs from 0x00 and from both end tags, so a stray byte written after the list
  // would show.
  image.fill(0xAA);
  record_writer writer(image, list.start);
  ASSERT_TRUE(writer.add(0x00, "Board A"));
  ASSERT_TRUE(writer.add(0x02, ""));
  ASSERT_TRUE(writer.add(0x07, std::string("x\x05y", 3)));  // an end tag's value inside a text
  const size_t end = writer.finish(list.end_tag);
  // Each record takes its text plus 2: 7 + 2, 0 + 2 and 3 + 2, then 1 for the end tag. From start
  // 17 the end is 34.
  EXPECT_EQ(end, list.start + 9 + 2 + 5 + 1);
  EXPECT_EQ(image[end - 1], list.end_tag);
  EXPECT_EQ(image[end], 0xAA);  // nothing past the list is touched
  EXPECT_EQ(walk_all(image, list.start, image.size(), list.end_tag),
            (std::vector<walked>{{list.start, 0x00, "Board A"},
                                 {list.start + 9, 0x02, ""},
                                 {list.start + 11, 0x07, std::string("x\x05y", 3)}}));
}

TEST_P(RecordList, FillsTheImageToTheLastByteWithTheEndTagThere) {
  const layout list = GetParam();
  std::array<uint8_t, 40> image{};
  record_writer writer(image, list.start);
  // From start 17 this is 40 - 17 - 1 = 22, so a text of 20 bytes fits exactly and one of 21 does
  // not.
  const size_t room = image.size() - list.start - 1;
  EXPECT_EQ(writer.room(), room);
  EXPECT_FALSE(writer.add(0x00, std::string(room - 1, 'x')));  // one byte too long
  EXPECT_EQ(writer.room(), room);                              // and nothing written
  EXPECT_TRUE(writer.add(0x00, std::string(room - 2, 'x')));
  EXPECT_EQ(writer.room(), 0u);
  EXPECT_FALSE(writer.add(0x00, ""));
  EXPECT_EQ(writer.finish(list.end_tag), image.size());
  EXPECT_EQ(image.back(), list.end_tag);
}

TEST_P(RecordList, AnEmptyListIsTheEndTagAlone) {
  const layout list = GetParam();
  std::array<uint8_t, 32> image{};
  record_writer writer(image, list.start);
  EXPECT_EQ(writer.finish(list.end_tag), list.start + 1);
  EXPECT_TRUE(walk_all(image, list.start, image.size(), list.end_tag).empty());
}

TEST_P(RecordList, ATextWithoutItsZeroRunsToTheImageEndAndEndsTheWalk) {
  const layout list = GetParam();
  // From start on there are six bytes, the tag and five of 'z', with no 0x00 and no end tag after
  // them.
  std::vector<uint8_t> image(list.start + 6, 'z');
  image[list.start] = 0x03;
  EXPECT_EQ(walk_all(image, list.start, image.size(), list.end_tag),
            (std::vector<walked>{{list.start, 0x03, "zzzzz"}}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, RecordList, testing::ValuesIn(layouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalkRecords, SeesOnlyRecordsThatBeginInsideTheWindow) {
  // Records at 0, 4 and 8; a window of 8 sees the first two, however long.
  const std::vector<uint8_t> image = {0, 'a', 'b', 0, 1, 'c', 'd', 0, 2, 'e', 0, 5};
  EXPECT_EQ(walk_all(image, 0, 8, 5), (std::vector<walked>{{0, 0, "ab"}, {4, 1, "cd"}}));
  EXPECT_EQ(walk_all(image, 0, 1000, 5).size(), 3u);  // a window past the image is the image
}

TEST(WalkRecords, StopsWhenTheVisitorSaysSo) {
  // Records at 0, 2 and 5, the end tag at 8. Had the walk gone on after "n", "m" would have
  // replaced it.
  const std::vector<uint8_t> image = {2, 0, 2, 'n', 0, 2, 'm', 0, 1};
  std::string first_named;
  walk_records(image, 0, image.size(), 1, [&](const record_view& record) {
    if (record.text.empty()) return true;
    first_named = record.text;
    return false;
  });
  EXPECT_EQ(first_named, "n");
}

TEST(WalkRecords, AStartAtOrPastTheEndSeesNothing) {
  const std::vector<uint8_t> image = {0, 'a', 0};
  EXPECT_TRUE(walk_all(image, 3, 3, 1).empty());
  EXPECT_TRUE(walk_all(image, 9, 9, 1).empty());
  EXPECT_TRUE(walk_all({}, 0, 0, 1).empty());
}

}  // namespace
