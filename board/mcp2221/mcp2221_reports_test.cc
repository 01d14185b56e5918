/*
 * Checks the report builders byte by byte and feeds the parsers hand-made replies, with no device
 * involved. The reply() helper sets single bytes in a zeroed report, so a case lists just the
 * bytes that matter, and a byte left out reads as zero: completed in byte 1, idle as an engine
 * state. Tables pair such bytes with the outcome expected, with nullopt for a reply that must be
 * refused.
 */
#include "board/mcp2221/mcp2221_reports.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 64-byte reply whose first bytes are head, the rest zeros.
mcp2221_report reply(std::vector<std::pair<size_t, uint8_t>> bytes) {
  mcp2221_report report{};
  for (const auto& [at, value] : bytes) {
    // at() throws on an index past 63, so a mistyped case fails instead of writing outside the
    // report.
    report.at(at) = value;
  }
  return report;
}

TEST(Mcp2221Commands, AsTheDatasheetLaysThemOut) {
  const mcp2221_report status = mcp2221_status_command(true, 117);
  EXPECT_EQ(std::vector<uint8_t>(status.begin(), status.begin() + 6),
            (std::vector<uint8_t>{0x10, 0x00, 0x10, 0x20, 117, 0x00}));
  const mcp2221_report plain = mcp2221_status_command(false, std::nullopt);
  EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 5),
            (std::vector<uint8_t>{0x10, 0, 0, 0, 0}));
  // Ten bytes more than a report holds, to show that the builder cuts them off.
  std::vector<uint8_t> data(70, 0xAB);
  const mcp2221_report write =
      mcp2221_transfer_command(mcp2221_i2c_command::write, 0x50, 0x0123, data);
  EXPECT_EQ(std::vector<uint8_t>(write.begin(), write.begin() + 5),
            (std::vector<uint8_t>{0x90, 0x23, 0x01, 0xA0, 0xAB}));
  EXPECT_EQ(write.back(), 0xAB);  // 60 data bytes fill the report
  const mcp2221_report read =
      mcp2221_transfer_command(mcp2221_i2c_command::read_after_repeated_start, 0x57, 256);
  // 256 is 0x0100, low byte first, and 0x57 shifted left is 0xAE. Byte 4 is zero because a read
  // carries no data.
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 5),
            (std::vector<uint8_t>{0x93, 0x00, 0x01, 0xAE, 0x00}));
  EXPECT_EQ(mcp2221_get_data_command()[0], 0x40);
}

TEST(Mcp2221Divider, TheNearestClockOf12MHzDivided) {
  // 12 MHz / 100 kHz is 120, less 3.
  EXPECT_EQ(mcp2221_divider(100000), 117);
  EXPECT_EQ(mcp2221_divider(400000), 27);
  EXPECT_EQ(mcp2221_divider(50000), 237);
  EXPECT_EQ(mcp2221_divider(333333), 33);
  // Speeds outside the range get the divider of its nearer end, so 0 acts as 50 kHz and 1 MHz as
  // 400 kHz.
  EXPECT_EQ(mcp2221_divider(0), 237);
  EXPECT_EQ(mcp2221_divider(1000000), 27);
}

TEST(Mcp2221Status, TheEnginesStateAndWhatItSaysOfTheLastTransfer) {
  // Byte 8 is left zero, the idle state, hence the outcome done below.
  const std::optional<mcp2221_status> set = mcp2221_parse_status(reply({{0, 0x10}, {3, 0x20}}));
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->divider_set);
  EXPECT_FALSE(set->cancelled);
  EXPECT_EQ(set->outcome, mcp2221_outcome::done);
  const struct {
    std::vector<std::pair<size_t, uint8_t>> bytes;
    mcp2221_outcome outcome;
  } cases[] = {
      {{{0, 0x10}, {8, 0x25}, {20, 0x40}}, mcp2221_outcome::no_answer},
      {{{0, 0x10}, {8, 0x21}}, mcp2221_outcome::no_answer},
      {{{0, 0x10}, {20, 0x40}}, mcp2221_outcome::no_answer},
      // The flag of the transfer before, while another is under way.
      {{{0, 0x10}, {8, 0x41}, {20, 0x40}}, mcp2221_outcome::under_way},
      {{{0, 0x10}, {8, 0x62}}, mcp2221_outcome::bus_timeout},
      {{{0, 0x10}, {8, 0x12}}, mcp2221_outcome::bus_timeout},
  };
  for (const auto& c : cases) {
    const std::optional<mcp2221_status> status = mcp2221_parse_status(reply(c.bytes));
    ASSERT_TRUE(status);
    // The engine state is printed as an int, since a uint8_t would come out as a character.
    EXPECT_EQ(status->outcome, c.outcome) << int{status->engine};
  }
  EXPECT_TRUE(mcp2221_parse_status(reply({{0, 0x10}, {2, 0x10}}))->cancelled);
  // Another command's answer, a failed one, a short one.
  EXPECT_FALSE(mcp2221_parse_status(reply({{0, 0x90}})));
  EXPECT_FALSE(mcp2221_parse_status(reply({{0, 0x10}, {1, 0x01}})));
  const mcp2221_report whole = reply({{0, 0x10}});
  // One byte short of a report is enough to be refused, though the command byte is right.
  EXPECT_FALSE(mcp2221_parse_status(std::span(whole).first(63)));
}

TEST(Mcp2221CommandReply, TakenOrBusyAndTheStateBefore) {
  // 0x46 is none of the named states and so reads as under way. It describes the transfer before,
  // and does not keep this command from being taken.
  const auto taken = mcp2221_parse_command_reply(mcp2221_i2c_command::read_after_repeated_start,
                                                 reply({{0, 0x93}, {2, 0x46}}));
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->taken);
  EXPECT_EQ(taken->before, mcp2221_outcome::under_way);
  const auto refused = mcp2221_parse_command_reply(mcp2221_i2c_command::read_after_repeated_start,
                                                   reply({{0, 0x93}, {2, 0x25}}));
  EXPECT_EQ(refused->before, mcp2221_outcome::no_answer);
  const auto busy =
      mcp2221_parse_command_reply(mcp2221_i2c_command::write, reply({{0, 0x90}, {1, 0x01}}));
  EXPECT_FALSE(busy->taken);
  // The two write commands are not interchangeable: the reply must echo exactly the one that was
  // sent.
  EXPECT_FALSE(mcp2221_parse_command_reply(mcp2221_i2c_command::write, reply({{0, 0x94}})));
}

TEST(Mcp2221Data, PiecesAndWhyThereIsNone) {
  mcp2221_report piece = reply({{0, 0x40}, {2, 0x54}, {3, 60}});
  // Bytes 4 and 63 are the first and last a piece can fill, so these marks show that the view
  // starts and ends in the right place.
  piece[4] = 0x11;
  piece[63] = 0x22;
  const std::optional<mcp2221_data_reply> data = mcp2221_parse_data(piece);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->what, mcp2221_data_reply::kind::piece);
  EXPECT_FALSE(data->last);
  ASSERT_EQ(data->bytes.size(), 60u);
  EXPECT_EQ(data->bytes.front(), 0x11);
  EXPECT_EQ(data->bytes.back(), 0x22);
  EXPECT_TRUE(mcp2221_parse_data(reply({{0, 0x40}, {2, 0x55}, {3, 5}}))->last);
  const struct {
    std::vector<std::pair<size_t, uint8_t>> bytes;
    std::optional<mcp2221_data_reply::kind> kind;
  } cases[] = {
      {{{0, 0x40}, {1, 0x41}, {2, 0x52}, {3, 127}}, mcp2221_data_reply::kind::not_ready},
      {{{0, 0x40}, {2, 0x25}, {3, 127}}, mcp2221_data_reply::kind::no_answer},
      {{{0, 0x40}}, mcp2221_data_reply::kind::no_read},
      // More than a report holds, data in an engine error, another command.
      {{{0, 0x40}, {2, 0x55}, {3, 61}}, std::nullopt},
      {{{0, 0x40}, {2, 0x54}, {3, 127}}, std::nullopt},
      {{{0, 0x40}, {1, 0x41}, {3, 12}}, std::nullopt},
      {{{0, 0x40}, {2, 0x41}, {3, 3}}, std::nullopt},
      {{{0, 0x10}, {2, 0x55}, {3, 1}}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The report made here is gone after this statement, so parsed->bytes must not be read below;
    // what is a plain value and may be.
    const std::optional<mcp2221_data_reply> parsed = mcp2221_parse_data(reply(c.bytes));
    // Stops at a mismatch, so that c.kind is dereferenced below only when it holds a value.
    ASSERT_EQ(parsed.has_value(), c.kind.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->what, *c.kind);
    }
  }
}

}  // namespace
