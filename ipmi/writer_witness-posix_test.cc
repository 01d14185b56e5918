// Linux only: the witness, ipmi-fru of freeipmi-tools, is a Linux program.
// Every image the writer makes must be read without error by an independent
// FRU reader, ipmi-fru from freeipmi-tools, and show the record's texts and
// values. Without the reader these tests fail rather than skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ipmi/checksum.h"
#include "ipmi/fru_witness.h"
#include "ipmi/writer.h"
#include "ipmi/writer_samples.h"

namespace {

using bytes = std::vector<uint8_t>;
using fru_witness::find_ipmi_fru;
using fru_witness::read_back;
using fru_witness::reading;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

bytes generate(const sample_fru& sample) {
  bytes buffer(1024, 0);
  uint32_t length = 0;
  EXPECT_EQ(ipmi_generate(&sample.fru, buffer.data(), uint32_t(buffer.size()), &length), ipmi_ok);
  buffer.resize(length);
  return buffer;
}

std::vector<std::string> with_prefix(const reading& r, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : r.lines) {
    if (line.rfind(prefix, 0) == 0) {
      found.push_back(line.substr(prefix.size()));
    }
  }
  return found;
}

TEST(IpmiFruWitness, IsInstalled) {
  EXPECT_FALSE(find_ipmi_fru().empty())
      << "ipmi-fru not found on PATH or in /usr/sbin: install freeipmi-tools";
}

// The checks below must catch a broken image, or a clean reading means nothing.
TEST(IpmiFruWitness, FlagsBrokenImages) {
  sample_fru sample;
  bytes image = generate(sample);
  ASSERT_EQ(image.size(), 172u);

  // A board checksum taken before the length byte was filled in.
  bytes unsummed_length = image;
  unsummed_length[63] = uint8_t(unsummed_length[63] + unsummed_length[9]);
  const reading bad_sum = read_back(unsummed_length);
  EXPECT_THAT(bad_sum.errors, Contains(HasSubstr("checksum")));

  // A multirecord offset pointing at the end of the image.
  sample.fru.multirecord.dc_output.num_filled = 0;
  bytes empty_area = generate(sample);
  ASSERT_EQ(empty_area.size(), 64u);
  empty_area[5] = 64 / 8;
  empty_area[7] = uint8_t(ipmi_checksum(empty_area.data(), 0, 7));
  const reading dangling = read_back(empty_area);
  EXPECT_TRUE(dangling.status != 0 || !dangling.errors.empty());
}

struct WitnessCase {
  const char* name;
  void (*build)(sample_fru&);
  std::vector<std::string> lines;      // each must appear as a whole line
  std::vector<std::string> fragments;  // each must appear within some line
  std::vector<std::string> dc_voltages;
};

void PrintTo(const WitnessCase& c, std::ostream* out) { *out << c.name; }

class IpmiFruReads : public testing::TestWithParam<WitnessCase> {};

TEST_P(IpmiFruReads, OurImageCleanlyWithItsValues) {
  const WitnessCase& c = GetParam();
  auto sample = std::make_unique<sample_fru>();
  c.build(*sample);
  const reading r = read_back(generate(*sample));

  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.errors, IsEmpty());
  for (const std::string& line : c.lines) {
    EXPECT_THAT(r.lines, Contains(line));
  }
  for (const std::string& fragment : c.fragments) {
    EXPECT_THAT(r.lines, Contains(HasSubstr(fragment)));
  }
  EXPECT_THAT(with_prefix(r, "FRU DC Output Nominal Voltage: "), ElementsAreArray(c.dc_voltages));
}

const std::vector<std::string> default_board_lines = {
    "FRU Board Manufacturing Date/Time: 12/21/26 - 03:14:00",
    "FRU Board Manufacturer: QVR",
    "FRU Board Product Name: TORK_DUT",
    "FRU Board Serial Number: 0000000000000000",
    "FRU Board Part Number: 0000000000000000",
};

const std::vector<std::string> rail_voltages = {"3300 mV", "-12000 mV", "2500 mV",
                                                "1800 mV", "12000 mV",  "5000 mV"};
const std::vector<std::string> zero_voltages(6, "0 mV");

std::vector<std::string> plus(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, IpmiFruReads,
    testing::Values(
        WitnessCase{"DefaultWithRails",
                    set_sample_rails,
                    plus(default_board_lines,
                         {"FRU DC Output Output Number: 0", "FRU DC Output Output Number: 5",
                          "FRU DC Output Output on Standy: No"}),
                    {},
                    rail_voltages},
        WitnessCase{
            "EveryArea",
            use_every_area,
            plus(default_board_lines,
                 {"FRU Chassis Type: Rack Mount Chassis", "FRU Chassis Part Number: CH-PART",
                  "FRU Chassis Serial Number: CH-SERIAL", "FRU Chassis Custom Info: chassis custom",
                  "FRU Board Custom Info: Rev B", "FRU Board Custom Info: lot 42",
                  "FRU Product Manufacturer Name: QVR Labs", "FRU Product Name: Capture Kit",
                  "FRU Product Part/Model Number: CK-100", "FRU Product Version: 1.2",
                  "FRU Product Serial Number: PS-0001", "FRU Product Asset Tag: asset 7",
                  "FRU Product Custom Info: product custom"}),
            {},
            zero_voltages},
        WitnessCase{
            "EveryRecordKind",
            [](sample_fru& s) {
              use_every_record_kind(s);
              set_sample_rails(s);
            },
            plus(default_board_lines, {"FRU Power Supply Overall Capacity: 1200 Watts",
                                       "FRU Power Supply Peak VA: 258 VA",
                                       "FRU Power Supply Max Inrush Current: 5 Amps",
                                       "FRU Power Supply Inrush Interval: 6 ms",
                                       "FRU Power Supply Low End Input Voltage 1: 90000 mV",
                                       "FRU Power Supply High End Input Voltage 1: 264000 mV",
                                       "FRU Power Supply Low End Input Voltage 2: 10000 mV",
                                       "FRU Power Supply High End Input Voltage 2: 20000 mV",
                                       "FRU Power Supply Low End Acceptable Frequency: 47 Hz",
                                       "FRU Power Supply High End Acceptable Frequency: 63 Hz",
                                       "FRU Power Supply A/C Dropout Tolerance: 20 ms",
                                       "FRU Power Supply Predictive Fail Support: No",
                                       "FRU Power Supply Power Factor Correction Supported: Yes",
                                       "FRU Power Supply Hot Swap Support: No",
                                       "FRU Power Supply Peak Capacity: 837 Watts",
                                       "FRU Power Supply Hold Up Time: 10 s",
                                       "FRU Power Supply Voltage 1: 5V",
                                       "FRU Power Supply Voltage 2: 3.3V",
                                       "FRU Power Supply Total Combined Wattage: 3000 Watts",
                                       "FRU DC Load Output Number: 7",
                                       "FRU DC Load Nominal Voltage: 5000 mV",
                                       "FRU DC Load Minimum Current Load: 40 mA",
                                       "FRU DC Load Maximum Current Load: 50 mA",
                                       "FRU Base Compatibility Entity ID: 1h",
                                       "FRU Base Compatibility Code Mask: 04h",
                                       "FRU Management Access System Name: host-7",
                                       "FRU OEM Data: DEh ADh"}),
            // The load's limits by their ends: ipmi-fru puts a word of its own
            // before their names, and only the load has these (the outputs'
            // ripple is 0).
            {"FRU Base Compatibility Manufacturer ID: ", "(AB12h)",
             "FRU OEM Manufacturer ID: ", "(12ABh)", "AutoSwitch", " Minimum Voltage: 100 mV",
             " Maximum Voltage: 200 mV", " Ripple and Noise pk-pk: 30 mV"},
            rail_voltages},
        WitnessCase{"AboutOneKib",
                    fill_about_one_kib,
                    plus(default_board_lines,
                         {"FRU Board Custom Info: custom field 0 " + std::string(63 - 15, 'a'),
                          "FRU Board Custom Info: custom field 9 " + std::string(63 - 15, 'j')}),
                    {"(100h)", "(101h)"},
                    zero_voltages},
        WitnessCase{"EmptyTexts",
                    [](sample_fru& s) {
                      ipmi_set_string("", s.fru.board.manufacturer);
                      ipmi_set_string("", s.fru.board.product_name);
                    },
                    {"FRU Board Serial Number: 0000000000000000"},
                    {},
                    zero_voltages},
        WitnessCase{"EmptyMultirecordArea",
                    [](sample_fru& s) { s.fru.multirecord.dc_output.num_filled = 0; },
                    default_board_lines,
                    {},
                    {}},
        WitnessCase{"HeaderOnly",
                    [](sample_fru& s) {
                      s.fru.common_header.board_offset = 0;
                      s.fru.common_header.multirecord_offset = 0;
                    },
                    {},
                    {},
                    {}}),
    [](const testing::TestParamInfo<WitnessCase>& info) { return std::string(info.param.name); });

}  // namespace
