#include "board/usb_hid/bridge_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/board_said.h"

namespace {

constexpr bridge_model mcp2221{"mcp2221", "MCP2221", "; is hid-mcp2221 loaded?"};

const bridge_candidate kit1{"/dev/i2c-7", "KIT0001"};
const bridge_candidate kit2{"/dev/i2c-9", "KIT0002"};
const bridge_candidate unnamed{"/dev/i2c-3", ""};
const bridge_candidate kit2_again{"/dev/i2c-4", "KIT0002"};

// Bridges of short names, whose lines the manual page shows, each whole on
// one line here.
const bridge_candidate a{"/d/1", "A"};
const bridge_candidate b{"/d/2", "B"};
const bridge_candidate c{"/d/3", ""};
const std::string several_line =
    "libkxdll: i2c_bus=mcp2221: 2 MCP2221 bridges attached (A, B): name one as mcp2221:SERIAL";
const std::string no_serial_line =
    "libkxdll: i2c_bus=mcp2221:X: no MCP2221 bridge with that serial number (attached: A)";
const std::string no_path_line =
    "libkxdll: i2c_bus=mcp2221:@/d/5: no MCP2221 bridge at that path (attached: A, @/d/3)";

// A value that names one of the attached bridges, and how the lines then
// name it.
struct ChoiceCase {
  const char* name;
  const char* value;
  std::vector<bridge_candidate> attached;
  size_t chosen;
  std::string named;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class BridgeChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BridgeChoice, NamesOne) {
  const ChoiceCase& c = GetParam();
  ASSERT_TRUE(names_bridge(mcp2221, c.value));
  ASSERT_TRUE(names_one_bridge(mcp2221, c.value));
  const bridge_candidate* chosen = nullptr;
  ASSERT_EQ(said(choose_bridge(mcp2221, c.value, c.attached, chosen)), "done");
  ASSERT_EQ(chosen, &c.attached[c.chosen]);
  EXPECT_EQ(bridge_name(mcp2221, c.attached, *chosen), c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BridgeChoice,
    testing::Values(
        ChoiceCase{"TheOnly", "mcp2221", {kit1}, 0, "mcp2221:KIT0001"},
        ChoiceCase{"TheOnlyWithoutSerial", "mcp2221", {unnamed}, 0, "mcp2221:@/dev/i2c-3"},
        ChoiceCase{"BySerial", "mcp2221:KIT0002", {kit1, kit2}, 1, "mcp2221:KIT0002"},
        ChoiceCase{"ByPath", "mcp2221:@/dev/i2c-4", {kit2, kit2_again}, 1, "mcp2221:@/dev/i2c-4"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A value that names none of them, and its line.
struct RefusalCase {
  const char* name;
  const char* value;
  std::vector<bridge_candidate> attached;
  std::string line;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class BridgeRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(BridgeRefusal, SaysWhichThereAre) {
  const RefusalCase& c = GetParam();
  const bridge_candidate* chosen = nullptr;
  EXPECT_EQ(said(choose_bridge(mcp2221, c.value, c.attached, chosen)), c.line);
  EXPECT_EQ(chosen, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BridgeRefusal,
    testing::Values(
        RefusalCase{"None",
                    "mcp2221",
                    {},
                    "libkxdll: i2c_bus=mcp2221: no MCP2221 bridge attached; is hid-mcp2221 "
                    "loaded?"},
        RefusalCase{"NoneForASerial",
                    "mcp2221:KIT0001",
                    {},
                    "libkxdll: i2c_bus=mcp2221:KIT0001: no MCP2221 bridge attached; is "
                    "hid-mcp2221 loaded?"},
        RefusalCase{"Two",
                    "mcp2221",
                    {kit1, kit2},
                    "libkxdll: i2c_bus=mcp2221: 2 MCP2221 bridges attached (KIT0001, KIT0002): "
                    "name one as mcp2221:SERIAL"},
        RefusalCase{"ThreeOneUnnamed",
                    "mcp2221",
                    {kit1, unnamed, kit2},
                    "libkxdll: i2c_bus=mcp2221: 3 MCP2221 bridges attached (KIT0001, "
                    "@/dev/i2c-3, KIT0002): name one as mcp2221:SERIAL or mcp2221:@PATH"},
        RefusalCase{"TwoOfOneSerial",
                    "mcp2221",
                    {kit2, kit2_again},
                    "libkxdll: i2c_bus=mcp2221: 2 MCP2221 bridges attached (@/dev/i2c-9, "
                    "@/dev/i2c-4): name one as mcp2221:@PATH"},
        RefusalCase{"NoSuchSerial",
                    "mcp2221:NOPE",
                    {kit1},
                    "libkxdll: i2c_bus=mcp2221:NOPE: no MCP2221 bridge with that serial number "
                    "(attached: KIT0001)"},
        RefusalCase{"ASerialTwoShare",
                    "mcp2221:KIT0002",
                    {kit1, kit2, kit2_again},
                    "libkxdll: i2c_bus=mcp2221:KIT0002: 2 MCP2221 bridges with that serial "
                    "number (@/dev/i2c-9, @/dev/i2c-4): name one as mcp2221:@PATH"},
        RefusalCase{"NoSuchPath",
                    "mcp2221:@/dev/i2c-5",
                    {kit1, unnamed},
                    "libkxdll: i2c_bus=mcp2221:@/dev/i2c-5: no MCP2221 bridge at that path "
                    "(attached: KIT0001, @/dev/i2c-3)"},
        // Texts from outside are shown without their control bytes.
        RefusalCase{"ControlBytes",
                    "mcp2221:\x1b[2J",
                    {{"/dev/i2c-1", "A\nB"}},
                    "libkxdll: i2c_bus=mcp2221:\\x1b[2J: no MCP2221 bridge with that serial "
                    "number (attached: A\\x0aB)"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(BridgeValues, TheModelAloneOrWithASerialOrAPath) {
  for (const char* value : {"mcp2221", "mcp2221:KIT0001", "mcp2221:@/dev/i2c-7", "mcp2221:"}) {
    EXPECT_TRUE(names_bridge(mcp2221, value)) << value;
  }
  for (const char* value : {"mcp22210", "mcp2221x", "./mcp2221", "MCP2221", "/dev/i2c-1"}) {
    EXPECT_FALSE(names_bridge(mcp2221, value)) << value;
  }
  EXPECT_FALSE(names_one_bridge(mcp2221, "mcp2221:"));
  EXPECT_FALSE(names_one_bridge(mcp2221, "mcp2221:@"));
  EXPECT_TRUE(names_one_bridge(mcp2221, "mcp2221:@x"));
}

}  // namespace
