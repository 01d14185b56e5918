// The seed corpus of parser_fuzz, built from fru_test_images.h: every seed
// must parse with the result its name promises, and the files in
// ipmi/parser_fuzz_corpus/ must be exactly these seeds. To regenerate the
// files after changing a seed, run this test with CARDSTAMP_WRITE_CORPUS=1:
//   CARDSTAMP_WRITE_CORPUS=1 build/bin/ipmi_parser_fuzz_corpus_test
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ipmi/fru_test_images.h"
#include "ipmi/parser.h"

namespace {

using namespace fru_test;

// A fixed number instead of the current time, because the seeds are compared byte for byte with
// stored files.
constexpr uint32_t mfg_date = 16289474;

// The name serves as the corpus file name as well, and its ok_ or fail_ prefix must agree with the
// result.
struct seed {
  std::string name;
  bytes image;
  int result;
};

// Offset 1 means byte 8, right behind the common header. Callers pass records without an end mark;
// record_list closes the list.
bytes multirecords(const std::vector<bytes>& records) {
  return concat({common_header(0, 0, 0, 0, 1), record_list(records)});
}

// Takes the size to keep, and works on a copy, so the caller's image stays whole.
bytes cut(bytes image, size_t size) {
  image.resize(size);
  return image;
}

std::vector<seed> seeds() {
  const bytes defaults = default_image(mfg_date);
  const std::vector<bytes> board_fields = default_board_fields();

  // Two fixed fields come first, so the 33 binary fields after them are custom fields, one more
  // than the table's 32 entries.
  std::vector<bytes> many_custom{text("CPN"), text("CSN")};
  for (uint8_t i = 0; i < 33; ++i) {
    many_custom.push_back(field(IPMI_TYPE_BINARY, {i}));
  }
  const bytes chassis = chassis_area(IPMI_CHASSIS_MAIN_SERVER_CHASSIS, many_custom);
  std::vector<bytes> board_with_custom = board_fields;
  // The chassis is read first and fills the table, so this field of the board is counted but finds
  // no room.
  board_with_custom.push_back(text("late custom"));

  std::vector<bytes> outputs;
  // One record more than the table holds; the output numbers repeat after 5, so the last record
  // has number 2.
  for (uint8_t i = 0; i < 33; ++i) {
    outputs.push_back(record(IPMI_MULTI_DC_OUTPUT, dc_output_payload(i % 6, 120)));
  }

  bytes unended = padded(defaults, 1024);
  // Records start at byte 64 and take 5 header and 13 payload bytes each, so the sixth starts at
  // 154 and its end-of-list bit is in byte 155. Without that bit the parser goes on into the
  // padding.
  unended[64 + 5 * 18 + 1] = 0x02;

  bytes checksums_wrong = defaults;
  // Byte 7 ends the common header, 63 ends the board area, and 67 and 68 end the first record's
  // header. The xor value is not zero, so each byte really changes.
  for (size_t at : {size_t{7}, size_t{63}, size_t{64 + 3}, size_t{64 + 4}}) {
    checksums_wrong[at] ^= 0x5A;
  }

  // A six-byte board header with language and date zero. The seeds using it append enough bytes to
  // pass the minimum area size of 13, so the failure comes from the field reading behind it.
  const bytes board_head{1, 2, 0, 0, 0, 0};
  // Some failures depend on exact positions. Cutting the default image at 40 ends inside the
  // board's serial number, and at 150 inside the fifth record's payload. A blank EEPROM gives
  // offset 255 * 8 = 2040, beyond its 1024 bytes. Offset 127 gives byte 1016, which leaves 8 bytes
  // where a board area needs 13. The byte 0xCA announces ten characters, but nine follow.
  return {
      {"ok_default_image", defaults, ipmi_ok},
      {"ok_default_eeprom", padded(defaults, 1024), ipmi_ok},
      {"ok_zero_eeprom", bytes(1024, 0), ipmi_ok},
      {"ok_header_only", common_header(0, 0, 0, 0, 0), ipmi_ok},
      {"ok_full_image", full_image(mfg_date), ipmi_ok},
      {"ok_every_record_kind", multirecords(one_record_of_each_kind()), ipmi_ok},
      {"ok_chassis_and_product",
       concat({common_header(0, 1, 0, 3, 0),
               chassis_area(IPMI_CHASSIS_TOWER, {text("CPN"), text("CSN")}),
               product_area(25, {text("PM"), text("PP"), text("PMN"), text("PV"), text("PS"),
                                 text("PA"), field(IPMI_TYPE_BINARY, {}), text("custom")})}),
       ipmi_ok},
      {"ok_33_custom_fields",
       concat({common_header(0, 1, static_cast<uint8_t>(1 + chassis.size() / 8), 0, 0), chassis,
               board_area(mfg_date, 0, board_with_custom)}),
       ipmi_ok},
      {"ok_33_dc_outputs", multirecords(outputs), ipmi_ok},
      {"ok_board_marker_first",
       padded(concat({common_header(0, 0, 1, 0, 0), board_area(0, 0, {})}), 1024), ipmi_ok},
      {"ok_power_supply_length_10",
       concat({common_header(0, 0, 0, 0, 1), raw_record(0, 0x02, 10, bytes(24, 0x11)),
               record(IPMI_MULTI_DC_LOAD, dc_output_payload(1), true)}),
       ipmi_ok},
      {"ok_short_management_id",
       multirecords({record(IPMI_MULTI_MANAGEMENT_ACCESS, {MANAGEMENT_ACCESS_ID, 1, 2}),
                     record(IPMI_MULTI_DC_OUTPUT, dc_output_payload(3))}),
       ipmi_ok},
      {"ok_wrong_checksums", checksums_wrong, ipmi_ok},
      {"fail_blank_eeprom", bytes(1024, 0xFF), ipmi_error},
      {"fail_short_header", bytes(7, 0), ipmi_error},
      {"fail_truncated_board", cut(defaults, 40), ipmi_error},
      {"fail_truncated_records", cut(defaults, 150), ipmi_error},
      {"fail_list_unended", unended, ipmi_error},
      {"fail_board_at_1016", padded(common_header(0, 0, 127, 0, 0), 1024), ipmi_error},
      {"fail_field_past_image",
       concat({common_header(0, 0, 1, 0, 0), board_head, {0xCA}, bytes(9, 'x')}), ipmi_error},
      {"fail_marker_missing",
       concat({common_header(0, 0, 1, 0, 0), board_head, text("no marker follows")}), ipmi_error},
      {"fail_management_type_0", multirecords({record(IPMI_MULTI_MANAGEMENT_ACCESS, {0, 'x'})}),
       ipmi_error},
      {"fail_oem_shorter_than_id", multirecords({record(IPMI_MULTI_OEM, {0x57, 0x01})}),
       ipmi_error},
  };
}

// This is the source tree, not the build output, so a run with the write variable set changes the
// source files.
const std::filesystem::path corpus_dir =
    std::filesystem::path(CARDSTAMP_SOURCE_DIR) / "ipmi" / "parser_fuzz_corpus";

// A file that cannot be opened reads as empty. No seed is empty, so a missing file shows up as a
// difference. Binary mode keeps line-end bytes as they are.
bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ParserFuzzCorpus, SeedsParseAsNamed) {
  for (const seed& s : seeds()) {
    auto storage = std::make_unique<parse_storage>();
    storage->wire(s.image);
    EXPECT_EQ(ipmi_parse(&storage->context), s.result) << s.name;
    // Ties the prefix to the expected result, so a seed cannot be filed under the wrong name.
    EXPECT_EQ(s.name.starts_with("ok_"), s.result == ipmi_ok) << s.name;
  }
}

TEST(ParserFuzzCorpus, FilesAreTheSeeds) {
  // Only the variable's presence counts; setting it to 0 turns writing on as well.
  const bool write = std::getenv("CARDSTAMP_WRITE_CORPUS") != nullptr;
  std::set<std::string> expected;
  for (const seed& s : seeds()) {
    expected.insert(s.name);
  }
  // Files of renamed or dropped seeds go first, else the comparison of names at the end would
  // still find them.
  if (write) {
    std::filesystem::create_directories(corpus_dir);
    for (const auto& entry : std::filesystem::directory_iterator(corpus_dir)) {
      if (!expected.contains(entry.path().filename().string())) {
        std::filesystem::remove(entry.path());
      }
    }
  }
  for (const seed& s : seeds()) {
    const std::filesystem::path path = corpus_dir / s.name;
    if (write) {
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before read_file opens it below.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(s.image.data()),
                 static_cast<std::streamsize>(s.image.size()));
    }
    EXPECT_EQ(read_file(path), s.image) << s.name << " differs from its seed";
  }
  // The loop above finds missing or changed files; comparing the names also finds files that
  // belong to no seed. If the directory is absent, the iterator throws and the test fails.
  std::set<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(corpus_dir)) {
    present.insert(entry.path().filename().string());
  }
  EXPECT_EQ(present, expected);
}

}  // namespace
