/*
 * Checks the save of an FMC card's EEPROM in both directions: which lines and left-out entries an
 * image gives, and whether those lines, read back and generated, give the same content again.
 * Images come from the parser's stored corpus or are put together from areas and records, then
 * padded to 1024 bytes. One helper struct runs the save in its own storage, and another function
 * plays the part of -dut on the saved text. Left-out entries are compared as whole lists, so their
 * order matters as much as their wording.
 */
#include "dut/fru_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dut/fmc_keys.h"
#include "io/field_file.h"
#include "io/field_source.h"
#include "ipmi/fru_test_images.h"

namespace {

using fru_test::bytes;

// Counted in minutes from the start of 1996, as FRU dates are: 11312 days and 194 minutes.
constexpr uint32_t made = 16289474;  // 2026-12-21 03:14 UTC

// An EEPROM that holds image: 0xFF, an erased part's byte, past its end.
bytes eeprom_of(bytes image) { return fru_test::padded(std::move(image), 1024, 0xFF); }

// The FRU images the parser's tests hold, as stored for its fuzz target.
bytes seed(const std::string& name) {
  // Opened as binary so that no byte is translated. A name that is not found yields no bytes and
  // so an erased EEPROM, which the save turns into no lines at all; the test then stops at its
  // first assertion.
  std::ifstream in(std::filesystem::path(CARDSTAMP_SOURCE_DIR) / "ipmi/parser_fuzz_corpus" / name,
                   std::ios::binary);
  // The stream buffer iterator takes every byte as it is; a formatted read would skip those that
  // look like white space.
  return eeprom_of(bytes(std::istreambuf_iterator<char>(in), {}));
}

// What the save makes of an EEPROM, in storage of its own.
struct saved {
  fru_test::parse_storage storage;
  std::array<uint8_t, 1024> rebuilt{};
  std::optional<field_lines> lines;

  // The span covers the storage's own image, not the caller's bytes. After the call the record in
  // storage may be the rebuilt one instead of the parsed one, so tests that need the card's values
  // parse it again.
  explicit saved(const bytes& eeprom) {
    storage.wire(eeprom);
    lines = fru_fields_of({storage.image.get(), eeprom.size()}, storage.context, rebuilt);
  }
};

// The image -dut builds from the saved file, read through the field-file
// reader as -dut reads it, dated as date.
bytes programmed_from(const std::string& text, uint32_t date) {
  fru_test::parse_storage storage;
  // There is no image to parse here; wiring only connects the context with the record and tables
  // that the defaults and the generator work on.
  storage.wire({});
  ipmi_set_defaults_at(storage.context, ipmi_minutes_to_time(date));
  // Sets the date itself after the defaults, as compare_rebuilt does, so that the generated image
  // carries exactly the minutes given.
  storage.fru.board.mfg_date = date;
  field_source in("dut.txt", text);
  // The reader echoes each field to standard output; capturing it keeps the test log readable.
  testing::internal::CaptureStdout();
  const bool read = read_fields(in, [&storage](const std::string& key, const std::string& value) {
    return apply_fmc_field(storage.fru, key, value);
  });
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(read);
  bytes image(1024, 0);
  uint32_t length = 0;
  EXPECT_EQ(ipmi_generate(&storage.fru, image.data(), 1024, &length), ipmi_ok);
  // Cut to the generated length, so that comparing two images compares their sizes too and no
  // padding takes part.
  image.resize(length);
  return image;
}

// A field's text as -dump shows it.
std::string shown(const ipmi_field& field) {
  char text[ipmi_text_size];
  ipmi_field_to_string(field, text);
  return text;
}

// Returns the first record of an output, the same choice add_rails makes. With duplicates on the
// card, the voltage compared is thus the one that was saved. Null when the output has no record.
const ipmi_dc_output* output_of(const ipmi_fru& fru, size_t rail) {
  const auto& outputs = fru.multirecord.dc_output;
  for (const ipmi_dc_output& output : std::span(outputs.records, outputs.num_filled)) {
    if (output.output_number == rail) return &output;
  }
  return nullptr;
}

// Tells a key that was saved from one that was left out; a line with an empty value still counts
// as held.
bool holds_key(const field_lines& lines, std::string_view key) {
  for (const auto& field : lines.fields()) {
    if (field.first == key) return true;
  }
  return false;
}

// The entries are listed in the order the save finds them: header and areas, board area, DC
// outputs, other records, and last the comparison with the rebuilt image.
struct seed_case {
  const char* name;
  std::vector<std::string> left_out;
};

class SavedSeed : public testing::TestWithParam<seed_case> {};

// Each real image: what the keys cannot hold, and the board texts and rail
// voltages, as far as the keys hold them, shown again by the image that
// -dut builds from the saved file.
TEST_P(SavedSeed, NamesWhatItDoesNotKeepAndKeepsTheRest) {
  const bytes eeprom = seed(GetParam().name);
  const saved save(eeprom);
  ASSERT_TRUE(save.lines);
  EXPECT_EQ(save.lines->left_out(), GetParam().left_out);

  // Parsed afresh in separate storage, because the save may have overwritten its own record while
  // rebuilding.
  fru_test::parse_storage card;
  card.wire(eeprom);
  ASSERT_EQ(ipmi_parse(&card.context), ipmi_ok);
  fru_test::parse_storage again;
  // Any date would serve here, since only texts and voltages are compared below.
  again.wire(eeprom_of(programmed_from(save.lines->text(), made)));
  ASSERT_EQ(ipmi_parse(&again.context), ipmi_ok);
  for (const fmc_text_key& key : fmc_text_keys) {
    // A key that was left out has the builder's default in the new image, which need not match the
    // card.
    if (!holds_key(*save.lines, key.key)) continue;
    EXPECT_EQ(shown(again.fru.board.*key.field), shown(card.fru.board.*key.field)) << key.key;
  }
  for (size_t rail = 0; rail < fmc_voltage_keys.size(); ++rail) {
    if (!holds_key(*save.lines, fmc_voltage_keys[rail])) continue;
    // Asserted before the pointer is used. The card's own record needs no such check: a held
    // voltage key means that one was found.
    ASSERT_NE(output_of(again.fru, rail), nullptr);
    // Equal here means that the value survived being written as a signed number and read back into
    // 16 unsigned bits.
    EXPECT_EQ(output_of(again.fru, rail)->nominal_voltage,
              output_of(card.fru, rail)->nominal_voltage);
  }
}

// The counts follow from the records in each image. With 33 DC outputs that cover all six rails,
// 33 - 6 = 27 are surplus; in the full image only output 1 has a record to keep, so 6 more of them
// means 7 in all. The wrong checksums differ first at offset 0x07, the last byte of the 8-byte
// common header, where its checksum lies.
INSTANTIATE_TEST_SUITE_P(
    ParserSeeds, SavedSeed,
    testing::Values(
        seed_case{"ok_default_image", {}}, seed_case{"ok_default_eeprom", {}},
        seed_case{"ok_33_custom_fields",
                  {"the chassis area", "a custom field of the board area",
                   "no DC output records, where -dut writes six"}},
        seed_case{"ok_33_dc_outputs",
                  {"no board area, where -dut writes one",
                   "27 DC output records besides one of each output 0 to 5"}},
        seed_case{"ok_board_marker_first",
                  {"the manufacturer name, in binary", "the product name, in binary",
                   "the serial number, in binary", "the part number, in binary",
                   "no DC output records, where -dut writes six"}},
        seed_case{"ok_chassis_and_product",
                  {"the chassis area", "no board area, where -dut writes one", "the product area",
                   "no DC output records, where -dut writes six"}},
        seed_case{"ok_every_record_kind",
                  {"no board area, where -dut writes one",
                   "the values of output 1's DC output record but its nominal voltage",
                   "no DC output record of outputs 0, 2, 3, 4, 5, where -dut writes one of each",
                   "a power supply record", "a DC load record", "2 management access records",
                   "an OEM record", "a record of another type"}},
        seed_case{"ok_full_image",
                  {"the chassis area", "the product area", "2 custom fields of the board area",
                   "the board area's FRU file id",
                   "the values of output 1's DC output record but its nominal voltage",
                   "no DC output record of outputs 0, 2, 3, 4, 5, where -dut writes one of each",
                   "6 DC output records besides one of each output 0 to 5",
                   "7 power supply records", "7 DC load records", "13 management access records",
                   "6 OEM records", "6 records of other types"}},
        seed_case{"ok_header_only",
                  {"no board area, where -dut writes one",
                   "no DC output records, where -dut writes six"}},
        seed_case{
            "ok_power_supply_length_10",
            {"no board area, where -dut writes one", "no DC output records, where -dut writes six",
             "a power supply record", "a DC load record"}},
        seed_case{"ok_short_management_id",
                  {"no board area, where -dut writes one",
                   "no DC output record of outputs 0, 1, 2, 4, 5, where -dut writes one of each",
                   "a management access record"}},
        // The checks above see nothing wrong; the image built again does.
        seed_case{"ok_wrong_checksums", {"4 bytes that -dut writes otherwise, from offset 0x07"}},
        seed_case{"ok_zero_eeprom",
                  {"the common header's format version 0", "no board area, where -dut writes one",
                   "no DC output records, where -dut writes six"}}),
    [](const testing::TestParamInfo<seed_case>& info) { return std::string(info.param.name); });

// What -dut writes, it saves whole: programmed again from the saved file the
// image is the same byte for byte, but for the date.
TEST(SavedFruImage, OfTheBuilderIsProgrammedAgainAsItWas) {
  // The four texts are followed by an empty binary field, the FRU file id, which add_board_area
  // accepts as none.
  const bytes board = fru_test::board_area(
      made, 0,
      {fru_test::text("Acme Instruments"), fru_test::text("FMC-ADC250 4ch"),
       fru_test::text("A25-004217"), fru_test::text(""), fru_test::field(IPMI_TYPE_BINARY, {})});
  // Offsets count units of 8 bytes. The board area at 1 starts right behind the 8-byte header, and
  // the records start where it ends, at (8 + its size) / 8.
  bytes image = fru_test::concat(
      {fru_test::common_header(0, 0, 1, 0, static_cast<uint8_t>((8 + board.size()) / 8)), board});
  // In 10 mV, so 1200 is 12 V. 0xFB50 is -1200 in 16-bit two's complement and has to come out as a
  // negative number in the text.
  const std::array<uint16_t, 6> voltages{180, 330, 1200, 250, 0xFB50, 125};
  for (uint8_t output = 0; output < 6; ++output) {
    // The last argument marks the end of the record list, so it is true for output 5 alone.
    const bytes r = fru_test::record(
        IPMI_MULTI_DC_OUTPUT, fru_test::dc_output_payload(output, voltages[output]), output == 5);
    image.insert(image.end(), r.begin(), r.end());
  }
  const saved save(eeprom_of(image));
  ASSERT_TRUE(save.lines);
  // An empty list also means that compare_rebuilt ran and found no differing byte.
  EXPECT_EQ(save.lines->left_out(), std::vector<std::string>{});
  EXPECT_EQ(save.lines->text(),
            "manufacturer_name=Acme Instruments\nproduct_name=FMC-ADC250 4ch\n"
            "serial_number=A25-004217\npart_number=\nvadj.nominal=180\n3p3v.nominal=330\n"
            "12p0v.nominal=1200\nvio_b_m2c.nominal=250\nvref_a_m2c.nominal=-1200\n"
            "vref_b_m2c.nominal=125\n");
  // Given the card's own date, the new image has to match in every byte, checksums included.
  EXPECT_EQ(programmed_from(save.lines->text(), made), image);
}

// One serial number and what becomes of it. The expected text is its whole line with the line
// feed, or empty when the field gives no line; the other three texts are the same in each case.
struct coded_case {
  const char* name;
  uint8_t language;
  bytes serial_number;  // the field, type/length byte first
  const char* text;
  std::vector<std::string> left_out;
};

class CodedText : public testing::TestWithParam<coded_case> {};

// A text of another coding keeps its text where -dut can store it; its
// coding, and a language code other than the builder's 0, are named.
TEST_P(CodedText, KeepsItsTextAndNamesItsCoding) {
  const coded_case& c = GetParam();
  // A record offset of 0 leaves the image without records, which is why each case ends with the
  // entry on missing DC outputs.
  bytes image =
      fru_test::concat({fru_test::common_header(0, 0, 1, 0, 0),
                        fru_test::board_area(made, c.language,
                                             {fru_test::text("QVR"), fru_test::text("TORK_DUT"),
                                              c.serial_number, fru_test::text("0000000000000000"),
                                              fru_test::field(IPMI_TYPE_BINARY, {})})});
  const saved save(eeprom_of(image));
  ASSERT_TRUE(save.lines);
  EXPECT_EQ(save.lines->text(), std::string("manufacturer_name=QVR\nproduct_name=TORK_DUT\n") +
                                    c.text + "part_number=0000000000000000\n");
  std::vector<std::string> left_out = c.left_out;
  // Goes last because add_rails runs after the board area has been read.
  left_out.emplace_back("no DC output records, where -dut writes six");
  EXPECT_EQ(save.lines->left_out(), left_out);
}

// The value 11 in BCD plus stands for a dash, so 1, 2, 11, 3 reads "12-3". A single digit gives a
// text of one character, which cannot be stored, so its line is missing and the entry names the
// whole field instead of only its coding. A line feed would break the saved file's form of one
// field to a line.
INSTANTIATE_TEST_SUITE_P(Codings, CodedText,
                         testing::Values(coded_case{"BcdPlus",
                                                    0,
                                                    fru_test::field(IPMI_TYPE_BCD, {1, 2, 11, 3}),
                                                    "serial_number=12-3\n",
                                                    {"the BCD plus coding of the serial number"}},
                                         coded_case{"OneCharacter",
                                                    0,
                                                    fru_test::field(IPMI_TYPE_BCD, {7}),
                                                    "",
                                                    {"the serial number, in BCD plus"}},
                                         coded_case{"Binary",
                                                    0,
                                                    fru_test::field(IPMI_TYPE_BINARY, {1, 2}),
                                                    "",
                                                    {"the serial number, in binary"}},
                                         coded_case{"WithALineFeed",
                                                    0,
                                                    fru_test::text("A\nB"),
                                                    "",
                                                    {"the serial number, which holds a line feed"}},
                                         // English all the same: the texts stay; the serial number
                                         // is read as English whatever the area's language.
                                         coded_case{"LanguageEnglish",
                                                    25,
                                                    fru_test::text("SN-1"),
                                                    "serial_number=SN-1\n",
                                                    {"the board area's language code 25"}}),
                         [](const testing::TestParamInfo<coded_case>& info) {
                           return std::string(info.param.name);
                         });

// Three texts are dropped with an entry each, while the serial number keeps its line, being read
// as English even in an area of language 1.
TEST(SavedFruImage, OfAnotherLanguageKeepsNoneOfItsTexts) {
  bytes image = fru_test::concat({fru_test::common_header(0, 0, 1, 0, 0),
                                  fru_test::board_area(made, 1, fru_test::default_board_fields())});
  const saved save(eeprom_of(image));
  ASSERT_TRUE(save.lines);
  EXPECT_EQ(save.lines->text(), "serial_number=0000000000000000\n");
  EXPECT_EQ(save.lines->left_out(),
            (std::vector<std::string>{
                "the board area's language code 1", "the manufacturer name, coded for language 1",
                "the product name, coded for language 1", "the part number, coded for language 1",
                "no DC output records, where -dut writes six"}));
}

// The parser refuses an image of 0xFF bytes, and the save then returns no value instead of an
// empty set of lines.
TEST(SavedFruImage, OfAnErasedEepromIsNothing) {
  const saved save(bytes(1024, 0xFF));
  EXPECT_FALSE(save.lines);
}

// Offset 500 lies behind the default image, in the erased part. That this is the only entry shows
// that the image itself was rebuilt without a difference, since the tail is looked at only in that
// comparison.
TEST(SavedFruImage, NamesBytesPastTheImage) {
  bytes eeprom = eeprom_of(fru_test::default_image(made));
  eeprom[500] = 0x42;
  const saved save(eeprom);
  ASSERT_TRUE(save.lines);
  EXPECT_EQ(save.lines->left_out(), std::vector<std::string>{"a byte after the image"});
}

}  // namespace
