/*
 * Checks how dut.txt keys change an FRU record that starts from the card defaults. The fixture
 * builds that record, and the parameterized suites derive from it to run number and text values
 * through the same apply call. The last test works on a bare record instead, because it needs one
 * without rails.
 */
#include "dut/fmc_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "ipmi/ipmi.h"

namespace {

// A record with the defaults of an FMC card, as at start-up.
class FmcKeys : public testing::Test {
 protected:
  FmcKeys() {
    // Static, so a pointer to it stays valid after the constructor returns.
    static const uint8_t image[8] = {};
    ipmi_wire_context(context_, tables_, fru_, image, sizeof image);
    // Needs the wiring above, because the defaults reach fru_ through the context.
    ipmi_set_defaults(context_);
  }

  field_use apply(const std::string& key, const std::string& value) {
    return apply_fmc_field(fru_, key, value);
  }
  // Takes the length from the field and doesn't look for a terminating zero.
  std::string text(const ipmi_field& field) const {
    return {reinterpret_cast<const char*>(field.data), field.length};
  }
  int32_t voltage(int entry) const {
    return fru_.multirecord.dc_output.records[entry].nominal_voltage;
  }

  // The context works on these two members, so the three must live equally long.
  ipmi_tables tables_;
  ipmi_fru fru_;
  ipmi_parse_context context_;
};

TEST_F(FmcKeys, TextKeysSetTheirBoardField) {
  EXPECT_EQ(apply("manufacturer_name", "Maker Inc."), field_use::applied);
  EXPECT_EQ(apply("product_name", "FMC-ADC 4ch"), field_use::applied);
  EXPECT_EQ(apply("serial_number", "SN0042"), field_use::applied);
  // Outer spaces and an equals sign belong to the value and must come back unchanged.
  EXPECT_EQ(apply("part_number", " PN-7 = x "), field_use::applied);
  EXPECT_EQ(text(fru_.board.manufacturer), "Maker Inc.");
  EXPECT_EQ(text(fru_.board.product_name), "FMC-ADC 4ch");
  EXPECT_EQ(text(fru_.board.serial_number), "SN0042");
  EXPECT_EQ(text(fru_.board.part_number), " PN-7 = x ");
  for (const ipmi_field* field : {&fru_.board.manufacturer, &fru_.board.product_name,
                                  &fru_.board.serial_number, &fru_.board.part_number}) {
    EXPECT_EQ(field->type, IPMI_TYPE_LANG_SPECIFIC);
    EXPECT_EQ(field->language, 0u);
  }
}

TEST_F(FmcKeys, VoltageKeysSetTheirRailsOutputNumber) {
  const char* keys[] = {"vadj.nominal",      "3p3v.nominal",       "12p0v.nominal",
                        "vio_b_m2c.nominal", "vref_a_m2c.nominal", "vref_b_m2c.nominal"};
  for (int rail = 0; rail < 6; ++rail) {
    EXPECT_EQ(apply(keys[rail], std::to_string(100 + rail)), field_use::applied);
  }
  // Read back in a second loop, after all the writes, so that a key which also changed another
  // rail would show up. The values 100 to 105 differ for the same reason.
  for (int rail = 0; rail < 6; ++rail) {
    EXPECT_EQ(fru_.multirecord.dc_output.records[rail].output_number, uint32_t(rail));
    EXPECT_EQ(voltage(rail), 100 + rail);
  }
  // Setting voltages fills in existing records and must not add new ones.
  EXPECT_EQ(fru_.multirecord.dc_output.num_filled, 6u);
}

struct NumberCase {
  const char* value;
  int32_t voltage;
};

class FmcVoltage : public FmcKeys, public testing::WithParamInterface<NumberCase> {};

TEST_P(FmcVoltage, IsReadWithAutomaticBase) {
  // A first value of 77 makes sure that an expected 0 was really stored and isn't just what the
  // record held before.
  EXPECT_EQ(apply("vadj.nominal", "77"), field_use::applied);
  EXPECT_EQ(apply("vadj.nominal", GetParam().value), field_use::applied);
  EXPECT_EQ(voltage(0), GetParam().voltage);
}

// Three spellings give 180: decimal, 0xB4 as 11 * 16 + 4, and octal 0264 as 2 * 64 + 6 * 8 + 4.
// Reading stops at the point in 3.3, text without a number gives 0, and a value too large for 32
// signed bits ends at the largest one.
INSTANTIATE_TEST_SUITE_P(Values, FmcVoltage,
                         testing::Values(NumberCase{"180", 180}, NumberCase{"0xB4", 180},
                                         NumberCase{"0264", 180}, NumberCase{"abc", 0},
                                         NumberCase{"", 0}, NumberCase{"-1200", -1200},
                                         NumberCase{"3.3", 3}, NumberCase{" 330", 330},
                                         NumberCase{"4294967295", 2147483647}));

struct TextCase {
  size_t length;
  bool stored;
};

class FmcText : public FmcKeys, public testing::WithParamInterface<TextCase> {};

// The setter refuses 64 characters and more, and one character (its
// type/length byte would read as the end-of-fields marker): the field keeps
// what it had, and reading goes on.
TEST_P(FmcText, IsStoredOnlyWhenTheFieldCanHoldIt) {
  EXPECT_EQ(apply("product_name", "Earlier"), field_use::applied);
  const std::string value(GetParam().length, 'p');
  // A refused text is still reported as applied, so the stored text is what tells the two outcomes
  // apart.
  EXPECT_EQ(apply("product_name", value), field_use::applied);
  EXPECT_EQ(text(fru_.board.product_name), GetParam().stored ? value : "Earlier");
}

// The lengths sit on both sides of each limit: 0, 1 and 2 around the refused single character, 63
// and 64 around the upper bound.
INSTANTIATE_TEST_SUITE_P(Lengths, FmcText,
                         testing::Values(TextCase{0, true}, TextCase{1, false}, TextCase{2, true},
                                         TextCase{63, true}, TextCase{64, false},
                                         TextCase{1000, false}));

TEST_F(FmcKeys, ARefusedTextKeepsTheDefault) {
  // One character and 64 characters hit the two refusals, here against the defaults and not an
  // earlier value.
  apply("manufacturer_name", "M");
  apply("serial_number", std::string(64, '9'));
  EXPECT_EQ(text(fru_.board.manufacturer), "QVR");
  EXPECT_EQ(text(fru_.board.serial_number), "0000000000000000");
}

TEST_F(FmcKeys, OtherKeysAreUnknown) {
  // Near misses in case, spacing and suffix, then keys that belong to the tagged layout, such as
  // device and url.
  for (const char* key : {"Vadj.nominal", "vadj.nominal ", " vadj.nominal", "vadj", "VADJ.NOMINAL",
                          "Product_name", "product_name ", "device", "revision", "url", "mfg_date",
                          "vid", "fru_file_id", "vadj.max"}) {
    EXPECT_EQ(apply(key, "1"), field_use::unknown) << '"' << key << '"';
  }
}

TEST(FmcKeysWithoutRails, RefuseAVoltage) {
  // Value-initialized and never wired, so its list of DC outputs is null and has no filled
  // entries.
  ipmi_fru fru{};
  testing::internal::CaptureStderr();
  EXPECT_EQ(apply_fmc_field(fru, "3p3v.nominal", "330"), field_use::refused);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "No DC output record for 3p3v.nominal\n");
}

}  // namespace
