// The start-up record as the tool shows it: before it is written (a
// programming run) and as read back from its image (a dump run).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ipmi/dump.h"
#include "ipmi/parser.h"
#include "ipmi/writer.h"
#include "ipmi/writer_samples.h"

namespace {

std::string golden(const char* name) {
  std::ifstream file(std::string(CARDSTAMP_SOURCE_DIR) + "/ipmi/dump_test_data/" + name,
                     std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string dumped(const ipmi_fru& fru) {
  std::ostringstream out;
  ipmi_dump(out, fru);
  return out.str();
}

TEST(DefaultsDump, TheStartUpRecordPrintsItsSwitchesNotOffsets) {
  const sample_fru defaults;
  EXPECT_EQ(dumped(defaults.fru), golden("defaults.txt"));
}

TEST(DefaultsDump, TheImageReadBackPrintsWhatTheEepromHolds) {
  const sample_fru defaults;
  std::vector<uint8_t> eeprom(1024, 0);
  uint32_t length = 0;
  ASSERT_EQ(ipmi_generate(&defaults.fru, eeprom.data(), 1024, &length), ipmi_ok);
  sample_fru parsed;
  parsed.context.image = eeprom.data();
  parsed.context.image_size = 1024;
  ASSERT_EQ(ipmi_parse(&parsed.context), ipmi_ok);
  EXPECT_EQ(dumped(parsed.fru), golden("parsed_defaults.txt"));
}

}  // namespace
