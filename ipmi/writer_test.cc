/*
 * Compares the images of ipmi_generate byte by byte with constants written out by hand, from the
 * 8-byte header through the areas to the record checksums. The Writer fixture holds a sample
 * record, a zeroed buffer and a length: a test changes the sample, calls generate() and reads the
 * result through slice(), sum() and record_starts(). Parameterized suites cover board padding,
 * records that must be refused and buffers too small for the image. The buffer is input as well as
 * output, because header bytes of switched-off areas keep what it held, so it has to be zeroed
 * before a whole image is compared.
 */
#include "ipmi/writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "ipmi/writer_samples.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes text(std::string_view characters) { return {characters.begin(), characters.end()}; }

bytes join(std::initializer_list<bytes> parts) {
  bytes all;
  for (const bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

const std::string sixteen_zeros(16, '0');

// The default board area at image offset 8 with the sample date, as an
// independent reader expects it.
const bytes default_board_area = join({{0x01, 0x07, 0x00, 0xC2, 0x8E, 0xF8, 0xC3},
                                       text("QVR"),
                                       {0xC8},
                                       text("TORK_DUT"),
                                       {0xD0},
                                       text(sixteen_zeros),
                                       {0xD0},
                                       text(sixteen_zeros),
                                       {0x00, 0xC1, 0x3F}});

// One 18-byte DC output record: five header bytes, then 0x0D (13) payload bytes, the output number
// and 12 zeros. Both checksums are passed in as literals, so the expected image shares no
// arithmetic with the writer. For output 5 the payload needs 0xFB, and 0x01 + 0x82 + 0x0D + 0xFB =
// 0x18B, whose low byte 0x8B needs 0x75.
bytes dc_record(uint8_t flags, uint8_t record_checksum, uint8_t header_checksum, uint8_t output) {
  return join({{0x01, flags, 0x0D, record_checksum, header_checksum, output}, bytes(12, 0)});
}

// 8 + 56 + 6 * 18 = 172 bytes. Header offsets count units of 8, so the 0x08 in byte 5 puts the
// first record at 64. Flag bit 0x80 is set on the last record alone and ends the list for a
// reader.
const bytes default_image = join({{0x01, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0xF6},
                                  default_board_area,
                                  dc_record(0x02, 0x00, 0xF0, 0),
                                  dc_record(0x02, 0xFF, 0xF1, 1),
                                  dc_record(0x02, 0xFE, 0xF2, 2),
                                  dc_record(0x02, 0xFD, 0xF3, 3),
                                  dc_record(0x02, 0xFC, 0xF4, 4),
                                  dc_record(0x82, 0xFB, 0x75, 5)});

// gtest builds a new fixture for each test, so every test starts from the default sample, a zeroed
// buffer and the initial length.
class Writer : public testing::Test {
 protected:
  int generate() {
    return ipmi_generate(&fru, buffer.data(), static_cast<uint32_t>(buffer.size()), &length);
  }
  // Relies on the length set by the last generate(), so call it only after success: the initial
  // 12345 would run past the 1024-byte buffer.
  bytes image() const { return {buffer.begin(), buffer.begin() + length}; }
  bytes slice(uint32_t offset, uint32_t count) const {
    return {buffer.begin() + offset, buffer.begin() + offset + count};
  }
  // Adds modulo 256. A range that includes its own checksum byte gives 0.
  uint8_t sum(uint32_t offset, uint32_t count) const {
    return std::accumulate(buffer.begin() + offset, buffer.begin() + offset + count, uint8_t{0},
                           [](uint8_t total, uint8_t byte) { return uint8_t(total + byte); });
  }
  // Walks the multirecord area: the start of every record, checking both
  // checksums on the way.
  std::vector<uint32_t> record_starts() const {
    std::vector<uint32_t> starts;
    // Needs an image with a multirecord area: with 0 in byte 5 the walk would start on the common
    // header and read it as a record.
    uint32_t start = buffer[5] * 8u;
    while (start + 5 <= length) {
      starts.push_back(start);
      EXPECT_EQ(sum(start, 5), 0) << "header checksum of the record at " << start;
      // The record checksum sits in the header, outside the payload it covers, so it is added
      // separately. The header checksum is one of its own five bytes and needs no such step.
      EXPECT_EQ(uint8_t(sum(start + 5, buffer[start + 2]) + buffer[start + 3]), 0)
          << "record checksum of the record at " << start;
      // Records behind a flagged one are not counted, so the tests that check the number of starts
      // also notice an end flag set too early.
      if (buffer[start + 1] & 0x80) {
        break;
      }
      start += 5u + buffer[start + 2];
    }
    return starts;
  }

  sample_fru sample;
  ipmi_fru& fru = sample.fru;
  std::array<uint8_t, 1024> buffer{};
  // No test expects this value, so a length the writer failed to set shows up in the comparisons.
  uint32_t length = 12345;
};

TEST_F(Writer, DefaultRecordGivesTheReferenceImage) {
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(length, 172u);
  EXPECT_EQ(image(), default_image);
}

TEST_F(Writer, VoltagesAreWrittenAsTheirLow16Bits) {
  sample.dc_output(0).nominal_voltage = 330;
  sample.dc_output(1).nominal_voltage = -1200;
  sample.dc_output(3).standby = 1;
  ASSERT_EQ(generate(), ipmi_ok);
  const std::vector<uint32_t> starts = record_starts();
  ASSERT_EQ(starts.size(), 6u);
  // Each payload begins with the output number, then the voltage with its low byte first. 330 is
  // 0x014A, written 4A 01; -1200 in 16-bit two's complement is 0xFB50, written 50 FB.
  EXPECT_EQ(slice(starts[0] + 5, 3), (bytes{0x00, 0x4A, 0x01}));
  EXPECT_EQ(slice(starts[1] + 5, 3), (bytes{0x01, 0x50, 0xFB}));
  EXPECT_EQ(buffer[starts[3] + 5], 0x83) << "standby in bit 7, output number in bits 3 to 0";
}

TEST_F(Writer, DateKeepsItsLow24Bits) {
  fru.board.mfg_date = 0x01ABCDEF;
  ASSERT_EQ(generate(), ipmi_ok);
  // The top byte 0x01 is dropped without an error. The board area starts at 8 and has three bytes
  // before the date, which puts the date at 11 to 13.
  EXPECT_EQ(slice(11, 3), (bytes{0xEF, 0xCD, 0xAB}));
  EXPECT_EQ(sum(8, 56), 0);
}

TEST_F(Writer, DefaultRecordNeeds172Bytes) {
  EXPECT_EQ(ipmi_generate(&fru, buffer.data(), 171, &length), ipmi_error);
  EXPECT_EQ(length, 172u) << "a failed write reports the size it needs";
  // Gives the second call zeros again, whatever the failed one left, since old header bytes can be
  // carried into a new image.
  buffer.fill(0);
  EXPECT_EQ(ipmi_generate(&fru, buffer.data(), 172, &length), ipmi_ok);
  EXPECT_EQ(image(), default_image);
}

TEST_F(Writer, HeaderOnlyLeavesTheOffsetsOfMissingAreas) {
  // A zero offset in the record switches the area off. A non-zero one only switches it on; the
  // writer works out the real position itself.
  fru.common_header.board_offset = 0;
  fru.common_header.multirecord_offset = 0;
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(image(), (bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}));

  // Bytes 1 to 5 keep the held values, while bytes 0, 6 and 7 are rewritten. The checksum covers
  // the kept bytes too: 0x01 + 0x10 + 0x20 + 0x30 + 0x40 + 0x50 = 0xF1, which needs 0x0F.
  const bytes held = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x66, 0x77};
  std::copy(held.begin(), held.end(), buffer.begin());
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(image(), (bytes{0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x00, 0x0F}));
}

TEST_F(Writer, InternalAreaOnlyClearsItsHeaderByte) {
  // Switching the internal area on adds no bytes to the image but sets its offset to 0, whereas a
  // switched-off area would have kept the 0x77.
  fru.common_header.internal_offset = 1;
  buffer[1] = 0x77;
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(image(), default_image);
}

// Custom fields for the board and where they must push its end. marker_offset is the image offset
// of the 0xC1 end marker, and padding is the number of zeros between the marker and the checksum.
struct PaddingCase {
  std::vector<std::string> custom_texts;
  bytes custom_bytes;
  uint32_t marker_offset;
  uint32_t padding;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to name the parameter in failure
// messages.
void PrintTo(const PaddingCase& c, std::ostream* out) { *out << "marker at " << c.marker_offset; }

class BoardPadding : public Writer, public testing::WithParamInterface<PaddingCase> {};

TEST_P(BoardPadding, AreaEndsOnAMultipleOf8) {
  const PaddingCase& c = GetParam();
  for (size_t i = 0; i < c.custom_texts.size(); ++i) {
    ASSERT_EQ(ipmi_set_string(c.custom_texts[i].c_str(), sample.tables.custom_fields[i]), ipmi_ok);
  }
  fru.board.custom_fields = sample.custom_fields(0, uint32_t(c.custom_texts.size()));
  ASSERT_EQ(generate(), ipmi_ok);

  const uint32_t checksum_offset = c.marker_offset + 1 + c.padding;
  // For "AB" and "CDEFG" the fields take 3 + 6 bytes from 62, so the marker is at 71. Seven zeros
  // put the checksum at 79, and 79 + 1 - 8 = 72 bytes, or 9 units.
  const uint32_t area_length = checksum_offset + 1 - 8;
  // Offsets 10 to 61 hold the fixed fields, which custom fields must not disturb. The comparison
  // starts behind the length byte, which varies by case, and 62 is the first custom byte.
  EXPECT_EQ(slice(10, 52), bytes(default_board_area.begin() + 2, default_board_area.begin() + 54));
  EXPECT_EQ(slice(62, c.marker_offset - 62), c.custom_bytes);
  EXPECT_EQ(buffer[c.marker_offset], 0xC1);
  EXPECT_EQ(slice(c.marker_offset + 1, c.padding), bytes(c.padding, 0));
  EXPECT_EQ(buffer[9], area_length / 8);
  EXPECT_EQ(sum(8, area_length), 0);
  EXPECT_EQ(buffer[5], (8 + area_length) / 8);
  EXPECT_EQ(length, 8 + area_length + 6 * 18);
}

INSTANTIATE_TEST_SUITE_P(
    CustomFields, BoardPadding,
    testing::Values(
        PaddingCase{{}, {}, 62, 0}, PaddingCase{{""}, {0xC0}, 63, 7},
        PaddingCase{{"ABCD"}, join({{0xC4}, text("ABCD")}), 67, 3},
        PaddingCase{{"AB", "WXYZ"}, join({{0xC2}, text("AB"), {0xC4}, text("WXYZ")}), 70, 0},
        PaddingCase{{"AB", "CDEFG"}, join({{0xC2}, text("AB"), {0xC5}, text("CDEFG")}), 71, 7}),
    [](const testing::TestParamInfo<PaddingCase>& info) {
      // gtest needs unique names within a suite, so two cases may not share a marker offset.
      return "MarkerAt" + std::to_string(info.param.marker_offset);
    });

TEST_F(Writer, ChassisBoardAndProductAreasLieBackToBack) {
  use_every_area(sample);
  ASSERT_EQ(generate(), ipmi_ok);

  // Chassis at 8, 40 bytes; board at 48, 72 bytes; product at 120, 72 bytes.
  EXPECT_EQ(slice(0, 7), (bytes{0x01, 0x00, 1, 6, 15, 24, 0x00}));
  EXPECT_EQ(sum(0, 8), 0);
  // Covers 39 of the 40 bytes; the checksum in the last one is checked by the sum below.
  EXPECT_EQ(slice(8, 39), join({{0x01, 0x05, IPMI_CHASSIS_RACK_MOUNT_CHASSIS, 0xC7},
                                text("CH-PART"),
                                {0xC9},
                                text("CH-SERIAL"),
                                {0xCE},
                                text("chassis custom"),
                                {0xC1, 0x00, 0x00}}));
  EXPECT_EQ(sum(8, 40), 0);

  EXPECT_EQ(buffer[49], 9);
  EXPECT_EQ(slice(50, 52), bytes(default_board_area.begin() + 2, default_board_area.begin() + 54));
  // Two bytes of version and length, 52 of fixed fields, 13 of custom fields, the marker, three
  // zeros and the checksum make 72.
  EXPECT_EQ(slice(102, 17),
            join({{0xC5}, text("Rev B"), {0xC6}, text("lot 42"), {0xC1, 0x00, 0x00, 0x00}}));
  EXPECT_EQ(sum(48, 72), 0);

  EXPECT_EQ(slice(120, 71), join({{0x01, 0x09, 0x00, 0xC8},
                                  text("QVR Labs"),
                                  {0xCB},
                                  text("Capture Kit"),
                                  {0xC6},
                                  text("CK-100"),
                                  {0xC3},
                                  text("1.2"),
                                  {0xC7},
                                  text("PS-0001"),
                                  {0xC7},
                                  text("asset 7"),
                                  {0x00, 0xCE},
                                  text("product custom"),
                                  {0xC1, 0x00, 0x00, 0x00}}));
  EXPECT_EQ(sum(120, 72), 0);

  EXPECT_EQ(record_starts().size(), 6u);
  EXPECT_EQ(length, 192u + 6 * 18);
}

TEST_F(Writer, RecordKindsComeInWriterOrderWithTheirPayloads) {
  use_every_record_kind(sample);
  ASSERT_EQ(generate(), ipmi_ok);

  const std::vector<uint32_t> starts = record_starts();
  ASSERT_EQ(starts.size(), 11u);
  // The record with the end flag must finish exactly at the reported length, with no bytes
  // trailing it.
  EXPECT_EQ(starts.back() + 5 + buffer[starts.back() + 2], length);
  // The order goes by kind and not by type number: 0x04 comes before 0x03, and the six 0x01
  // entries are the sample's DC outputs.
  const bytes types = {0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x04, 0x03, 0xC5};
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(buffer[starts[i]], types[i]) << "record " << i;
    EXPECT_EQ(buffer[starts[i] + 1], i + 1 == starts.size() ? 0x82 : 0x02) << "record " << i;
  }
  auto payload = [&](size_t record) {
    return slice(starts[record] + 5, buffer[starts[record] + 2]);
  };
  // Two-byte values have their low byte first, so B0 04 is 1200. 45 A3 is 0xA345, which packs 10
  // into the top four bits and 837 into the low twelve. 0x23 packs the codes 2 and 3 into its two
  // halves.
  EXPECT_EQ(payload(0),
            (bytes{0xB0, 0x04, 0x02, 0x01, 0x05, 0x06, 0x28, 0x23, 0x20, 0x67, 0xE8, 0x03,
                   0xD0, 0x07, 0x2F, 0x3F, 0x14, 0x16, 0x45, 0xA3, 0x23, 0xB8, 0x0B, 0x09}));
  EXPECT_EQ(payload(7),
            (bytes{0x07, 0xF4, 0x01, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x28, 0x00, 0x32, 0x00}));
  // The manufacturer ID takes three bytes, low byte first: 12 AB 00 is 0xAB12. The OEM payload
  // below starts with AB 12 00, which is 0x12AB.
  EXPECT_EQ(payload(8), (bytes{0x12, 0xAB, 0x00, 0x01, 0x02, 0x03, 0x04}));
  EXPECT_EQ(payload(9), join({{MANAGEMENT_ACCESS_SYSTEM_NAME}, text("host-7")}));
  EXPECT_EQ(payload(10), (bytes{0xAB, 0x12, 0x00, 0xDE, 0xAD}));
}

TEST_F(Writer, EmptyMultirecordAreaIsLeftOutOfTheHeader) {
  // The area stays switched on but has nothing to hold. Its header byte must be 0, because an
  // offset of 8 would point at 64, the end of the image.
  fru.multirecord.dc_output.num_filled = 0;
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(length, 64u);
  EXPECT_EQ(slice(0, 8), (bytes{0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE}));
  EXPECT_EQ(slice(8, 56), default_board_area);
}

TEST_F(Writer, LeavesTheRecordAlone) {
  use_every_area(sample);
  use_every_record_kind(sample);
  std::vector<uint8_t> before(sizeof(sample_fru));
  // Both snapshots are raw bytes of the same object, so the comparison covers pointers and padding
  // as well as the values.
  std::memcpy(before.data(), &sample, sizeof(sample_fru));
  ASSERT_EQ(generate(), ipmi_ok);
  EXPECT_EQ(std::memcmp(before.data(), &sample, sizeof(sample_fru)), 0);
}

// Without a record there is no size to report, so the length is left as it was. A refused record
// sets it to 0 instead, and a buffer that is too small sets it to the size needed. The last call
// shows that this failure also tolerates a null length pointer.
TEST(WriterWithoutRecord, FailsAndKeepsTheLength) {
  uint8_t buffer[16] = {};
  uint32_t length = 77;
  EXPECT_EQ(ipmi_generate(nullptr, buffer, sizeof buffer, &length), ipmi_error);
  EXPECT_EQ(length, 77u);
  EXPECT_EQ(ipmi_generate(nullptr, buffer, sizeof buffer, nullptr), ipmi_error);
}

// --- Records the format cannot hold ----------------------------------------

struct RecordCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(sample_fru&);
  int result;
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class WriterRecords : public Writer, public testing::WithParamInterface<RecordCase> {};

TEST_P(WriterRecords, RefusesWhatWouldReadBackWrong) {
  GetParam().change(sample);
  EXPECT_EQ(generate(), GetParam().result);
  // Length 0 tells a refused record from a short buffer. The buffer started as zeros, so the count
  // notices any non-zero byte written before the refusal.
  if (GetParam().result == ipmi_error) {
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), ptrdiff_t(buffer.size()))
        << "nothing is written";
  } else {
    EXPECT_GT(length, 0u);
  }
}

// Fills one table entry and points the record's list at it. The length is taken as given, even
// where it does not fit the single length byte of a record header.
void add_generic(sample_fru& s, uint32_t length) {
  s.tables.generic[0].header.type_id = IPMI_MULTI_EXTENDED_COMPATIBILITY;
  s.tables.generic[0].header.length = length;
  s.fru.multirecord.generic = {1, 1, s.tables.generic};
}
// The length includes the access type byte: 0 leaves no room for it, and 1 is a type without data.
void add_management(sample_fru& s, uint32_t length) {
  s.tables.management_access[0].header.type_id = IPMI_MULTI_MANAGEMENT_ACCESS;
  s.tables.management_access[0].access_type = MANAGEMENT_ACCESS_ID;
  s.tables.management_access[0].header.length = length;
  s.fru.multirecord.management_access = {1, 1, s.tables.management_access};
}
// The length includes the three-byte manufacturer ID, so 3 is the smallest that holds it.
void add_oem(sample_fru& s, uint32_t length) {
  s.tables.oem[0].header.type_id = IPMI_MULTI_OEM;
  s.tables.oem[0].header.length = length;
  s.fru.multirecord.oem = {1, 1, s.tables.oem};
}

// A field starts with one byte of two type bits and six length bits, so lengths above 63 and types
// outside 0 to 3 do not fit. One character of type 3 would give 0xC0 + 1 = 0xC1, the end marker,
// and a reader would stop there; one byte of type 0 gives 0x01 and is fine. A record length has
// one byte, in which 261 would turn into 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterRecords,
    testing::Values(
        RecordCase{"OneCharacterText", [](sample_fru& s) { s.fru.board.manufacturer.length = 1; },
                   ipmi_error},
        RecordCase{"OneCharacterCustomText",
                   [](sample_fru& s) {
                     // Copying a valid text first leaves the length as the only thing wrong with
                     // the entry.
                     s.tables.custom_fields[0] = s.fru.board.manufacturer;
                     s.tables.custom_fields[0].length = 1;
                     s.fru.board.custom_fields = s.custom_fields(0, 1);
                   },
                   ipmi_error},
        RecordCase{"OneByteBinaryField", [](sample_fru& s) { s.fru.board.fru_file_id.length = 1; },
                   ipmi_ok},
        RecordCase{"FieldOf64Bytes", [](sample_fru& s) { s.fru.board.serial_number.length = 64; },
                   ipmi_error},
        RecordCase{"FieldTypeAbove3", [](sample_fru& s) { s.fru.board.part_number.type = 4; },
                   ipmi_error},
        RecordCase{"NegativeFieldType", [](sample_fru& s) { s.fru.board.part_number.type = -1; },
                   ipmi_error},
        RecordCase{"MoreCustomFieldsThanTheTable",
                   [](sample_fru& s) { s.fru.board.custom_fields = s.custom_fields(0, 33); },
                   ipmi_error},
        RecordCase{"CustomFieldsWithoutTable",
                   [](sample_fru& s) {
                     // Claims one field with no table behind it, which must be refused before
                     // anything is read through the pointer.
                     s.fru.board.custom_fields = {1, 1, nullptr};
                   },
                   ipmi_error},
        RecordCase{"MoreRecordsThanTheTable",
                   [](sample_fru& s) { s.fru.multirecord.dc_output.num_filled = 33; }, ipmi_error},
        RecordCase{"RecordsWithoutTable",
                   [](sample_fru& s) {
                     s.fru.multirecord.dc_load = {1, 1, nullptr};
                   },
                   ipmi_error},
        RecordCase{"EmptyGenericRecord", [](sample_fru& s) { add_generic(s, 0); }, ipmi_error},
        RecordCase{"GenericOf1", [](sample_fru& s) { add_generic(s, 1); }, ipmi_ok},
        RecordCase{"GenericOf255", [](sample_fru& s) { add_generic(s, 255); }, ipmi_ok},
        RecordCase{"GenericOf256", [](sample_fru& s) { add_generic(s, 256); }, ipmi_error},
        RecordCase{"ManagementWithoutType", [](sample_fru& s) { add_management(s, 0); },
                   ipmi_error},
        RecordCase{"ManagementOf1", [](sample_fru& s) { add_management(s, 1); }, ipmi_ok},
        RecordCase{"ManagementOf255", [](sample_fru& s) { add_management(s, 255); }, ipmi_ok},
        RecordCase{"ManagementOf261", [](sample_fru& s) { add_management(s, 261); }, ipmi_error},
        RecordCase{"OemWithoutFullId", [](sample_fru& s) { add_oem(s, 2); }, ipmi_error},
        RecordCase{"OemOf3", [](sample_fru& s) { add_oem(s, 3); }, ipmi_ok},
        RecordCase{"OemOf255", [](sample_fru& s) { add_oem(s, 255); }, ipmi_ok},
        RecordCase{"OemOf256", [](sample_fru& s) { add_oem(s, 256); }, ipmi_error},
        // Areas switched off are not looked at.
        RecordCase{"BrokenFieldInUnusedArea",
                   [](sample_fru& s) { s.fru.product.manufacturer.length = 200; }, ipmi_ok},
        RecordCase{"BrokenRecordInUnusedArea",
                   [](sample_fru& s) {
                     // The same record that EmptyGenericRecord expects to be refused; here only
                     // the cleared offset makes it acceptable.
                     add_generic(s, 0);
                     s.fru.common_header.multirecord_offset = 0;
                   },
                   ipmi_ok}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// An area length or area offset must fit its byte in units of 8 (2040 bytes).
TEST(WriterLimits, AreasPast255UnitsFail) {
  // Each field takes 64 bytes, 63 characters and the type and length byte. The areas draw on one
  // shared table, so two areas in one sample need ranges that do not overlap.
  auto fill_custom = [](sample_fru& s, ipmi_field_list& list, uint32_t first, uint32_t count) {
    for (uint32_t i = first; i < first + count; ++i) {
      ipmi_set_string(std::string(63, 'c').c_str(), s.tables.custom_fields[i]);
    }
    list = s.custom_fields(first, count);
  };
  // Larger than any image attempted here, so a failure comes from the limits and not from the
  // capacity.
  std::vector<uint8_t> buffer(8192);
  uint32_t length = 0;

  auto too_long = std::make_unique<sample_fru>();
  too_long->fru.common_header.chassis_offset = 1;
  // The 32 fields alone take 32 * 64 = 2048 bytes, already more than 255 * 8 = 2040.
  fill_custom(*too_long, too_long->fru.chassis.custom_fields, 0, 32);  // 2056 bytes
  EXPECT_EQ(ipmi_generate(&too_long->fru, buffer.data(), 8192, &length), ipmi_error);
  EXPECT_EQ(length, 0u);

  // Each area fits by itself, but the product area would start at 8 + 1032 + 1080 = 2120, which is
  // unit 265 and does not fit the offset byte.
  auto too_far = std::make_unique<sample_fru>();
  too_far->fru.common_header.chassis_offset = 1;
  too_far->fru.common_header.product_offset = 1;
  fill_custom(*too_far, too_far->fru.chassis.custom_fields, 0, 16);  // 1032 bytes
  fill_custom(*too_far, too_far->fru.board.custom_fields, 16, 16);   // 1080 bytes
  std::fill(buffer.begin(), buffer.end(), 0);
  EXPECT_EQ(ipmi_generate(&too_far->fru, buffer.data(), 8192, &length), ipmi_error);
  EXPECT_EQ(length, 0u);

  // Without the areas behind it the board, at 1040, is still in reach.
  too_far->fru.common_header.product_offset = 0;
  too_far->fru.common_header.multirecord_offset = 0;
  std::fill(buffer.begin(), buffer.end(), 0);
  EXPECT_EQ(ipmi_generate(&too_far->fru, buffer.data(), 8192, &length), ipmi_ok);
  // The chassis takes 129 units and the header one, so the board offset is 130.
  EXPECT_EQ(buffer[3], 1032 / 8 + 1);
}

// --- Capacity ---------------------------------------------------------------

struct SampleCase {
  const char* name;
  void (*build)(sample_fru&);
};

void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }

class WriterCapacity : public testing::TestWithParam<SampleCase> {};

TEST_P(WriterCapacity, EveryShorterBufferFailsWithoutTouchingPastIt) {
  auto sample = std::make_unique<sample_fru>();
  GetParam().build(*sample);
  std::vector<uint8_t> reference(1024);
  uint32_t size = 0;
  ASSERT_EQ(ipmi_generate(&sample->fru, reference.data(), 1024, &size), ipmi_ok);
  reference.resize(size);

  constexpr size_t guard = 16;
  // Runs up to and including the exact size, so the last round is the only one that must succeed.
  // In round 0 the vector is empty and its data pointer may be null.
  for (uint32_t capacity = 0; capacity <= size; ++capacity) {
    const int expected = capacity < size ? ipmi_error : ipmi_ok;
    // Exactly capacity bytes, for the sanitizers to catch any access past them.
    std::vector<uint8_t> exact(capacity);
    uint32_t length = 0;
    EXPECT_EQ(ipmi_generate(&sample->fru, exact.data(), capacity, &length), expected) << capacity;
    // The needed size is reported whatever the capacity, so a caller can learn it from a failed
    // call.
    EXPECT_EQ(length, size) << capacity;

    std::vector<uint8_t> guarded(capacity + guard, 0);
    // The image area starts as zeros and the guard as 0xA5, so a write past the capacity changes
    // the count even in a build without sanitizers.
    std::fill(guarded.begin() + capacity, guarded.end(), 0xA5);
    ipmi_generate(&sample->fru, guarded.data(), capacity, &length);
    EXPECT_EQ(std::count(guarded.begin() + capacity, guarded.end(), 0xA5), ptrdiff_t(guard))
        << "capacity " << capacity;
    // Equality holds only because both buffers began as zeros: the header bytes of switched-off
    // areas come from the buffer.
    if (expected == ipmi_ok) {
      EXPECT_EQ(exact, reference);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, WriterCapacity,
                         testing::Values(SampleCase{"Default", [](sample_fru&) {}},
                                         SampleCase{"EveryArea", use_every_area},
                                         SampleCase{"EveryRecordKind", use_every_record_kind},
                                         SampleCase{"AboutOneKib", fill_about_one_kib}),
                         [](const testing::TestParamInfo<SampleCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(WriterSamples, OneKibSampleFillsTheDutBuffer) {
  auto sample = std::make_unique<sample_fru>();
  fill_about_one_kib(*sample);
  std::vector<uint8_t> buffer(1024);
  uint32_t length = 0;
  ASSERT_EQ(ipmi_generate(&sample->fru, buffer.data(), 1024, &length), ipmi_ok);
  // Leaves four of the 1024 bytes free. A sample that outgrows the buffer already fails at the
  // ASSERT above.
  EXPECT_EQ(length, 1020u);
}

}  // namespace
