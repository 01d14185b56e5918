/*
 * Checks the parser on texts in memory and the loading of board.txt on temporary board
 * directories. Good texts are compared field by field, while bad ones are rows of one table whose
 * whole problem line must match, so changing a word of a message in settings.cc fails here. Where
 * a part on the bus needs a bus, the texts name mcp2221, because the i2c-dev kind is left out of
 * Windows builds. Most tests assert that there are settings before they look into them, since
 * reading an empty optional would be undefined.
 */
#include "board/settings/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "board/settings/settings_test.h"

namespace {

// Neither the board directory nor its parents exist, which must count as a missing board.txt and
// not as a failure to read one.
TEST(BoardSettings, DefaultsWithoutABoardFile) {
  const temp_directory temp;
  const settings_result result = settings_in(temp.file("no/such/board"));
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_EQ(result.settings->dut_eeprom_type, 0);
  EXPECT_EQ(result.settings->dut_board, dut_board_kind::present);
  EXPECT_EQ(result.settings->cypress_eeprom.file, "cypress.eeprom");
  EXPECT_EQ(result.settings->dut_eeprom.file, "dut.eeprom");
  EXPECT_EQ(result.settings->log, "");
  // An operation that is not forced gives an empty optional, which differs from one forced to
  // return 0.
  EXPECT_FALSE(result.settings->results.forced(kx_operation::board_enum));
  // Looking for the settings must not create the board directory on the way.
  EXPECT_FALSE(temp.exists("no"));
}

// One text mixes what the line syntax allows: a comment, an empty line, a carriage return, a value
// with "=" in it, a repeated setting and a last line without a line feed.
TEST(BoardSettings, ReadsEveryField) {
  const settings_result result = parse_board_settings(
      "# a simulated FMC card\n"
      "\n"
      "dut_eeprom_type=0x10\r\n"
      "dut_board=absent\n"
      "cypress_eeprom=/sys/bus/i2c/devices/0-0051/eeprom\n"
      "dut_eeprom=images/a=b.bin\n"
      "log=calls.log\n"
      "result.KxBoardEnum=0\n"
      "result.KxBoardWriteDutEEPROM=-2\n"
      "dut_eeprom_type=-1",  // the later line wins; no line feed at the end
      "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  const board_settings& settings = *result.settings;
  // The first line for this setting gave 0x10; the last one replaces it and shows that a sign is
  // accepted.
  EXPECT_EQ(settings.dut_eeprom_type, -1);
  EXPECT_EQ(settings.dut_board, dut_board_kind::absent);
  EXPECT_EQ(settings.cypress_eeprom.file, "/sys/bus/i2c/devices/0-0051/eeprom");
  // The line is split at its first "=", so the second one belongs to the path.
  EXPECT_EQ(settings.dut_eeprom.file, "images/a=b.bin");
  EXPECT_EQ(settings.log, "calls.log");
  // Zero has to come back as a forced result: an empty optional would not compare equal to 0.
  EXPECT_EQ(settings.results.forced(kx_operation::board_enum), 0);
  EXPECT_EQ(settings.results.forced(kx_operation::write_dut_eeprom), -2);
  EXPECT_FALSE(settings.results.forced(kx_operation::read_dut_eeprom));
}

// The part's defaults matter beyond this test: rows of the table below that give no width or size
// count on 8-bit addressing and 1024 bytes, which make 4 device addresses.
TEST(BoardSettings, EepromsAreFilesWithTheDefaultPartUntilSaidOtherwise) {
  // An empty text has no lines at all, so what comes out is board_settings as it is initialized,
  // passed by the checks that follow the last line.
  const settings_result result = parse_board_settings("", "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  for (const eeprom_settings& eeprom :
       {result.settings->cypress_eeprom, result.settings->dut_eeprom}) {
    EXPECT_FALSE(eeprom.on_bus);
    EXPECT_EQ(eeprom.part.index_width, 8u);
    EXPECT_EQ(eeprom.part.page_size, 8u);
    EXPECT_EQ(eeprom.part.size, 1024u);
  }
  EXPECT_EQ(result.settings->i2c_bus, "");
  // Without a bus there is no owner, so code that uses the kind has to check for one first.
  EXPECT_EQ(result.settings->i2c_bus_kind, nullptr);
  EXPECT_EQ(result.settings->i2c_speed, 100000u);
  EXPECT_EQ(result.settings->i2c_index_width, 8u);
  EXPECT_EQ(result.settings->i2c_transfers, i2c_transfer_kind::automatic);
}

TEST(BoardSettings, NamesEachKindOfBusTransfer) {
  const std::pair<const char*, i2c_transfer_kind> kinds[] = {
      {"auto", i2c_transfer_kind::automatic},
      {"i2c", i2c_transfer_kind::i2c},
      {"smbus-block", i2c_transfer_kind::smbus_block},
      {"smbus-byte", i2c_transfer_kind::smbus_byte},
  };
  for (const auto& [name, kind] : kinds) {
    // The first line sets another kind before the one under test. Without it "auto" would pass
    // even if it were ignored, since automatic is the default.
    const settings_result result = parse_board_settings(
        "i2c_transfers=smbus-block\ni2c_transfers=" + std::string(name) + "\n", "board.txt");
    ASSERT_TRUE(result.settings) << result.problem;
    EXPECT_EQ(result.settings->i2c_transfers, kind) << name;
  }
}

// Both EEPROMs start on the bus and end in a file. No i2c_bus is given, so the text is good only
// if the later lines really clear on_bus; otherwise the missing bus would be reported.
TEST(BoardSettings, ALaterPathTakesTheEepromOffTheBus) {
  const settings_result result = parse_board_settings(
      "dut_eeprom=i2c:0x50\ndut_eeprom=./i2c:0x50\ncypress_eeprom=i2c:0x50\n"
      "cypress_eeprom=cy.bin\n",
      "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_FALSE(result.settings->dut_eeprom.on_bus);
  // The value does not begin with the bus prefix, so it is kept whole as a path, with the "./"
  // still in front.
  EXPECT_EQ(result.settings->dut_eeprom.file, "./i2c:0x50");
  EXPECT_FALSE(result.settings->cypress_eeprom.on_bus);
  EXPECT_EQ(result.settings->cypress_eeprom.file, "cy.bin");
}

// Only an EEPROM on the bus uses its part: a file EEPROM's part settings
// need only be good one by one.
TEST(BoardSettings, AFileEepromIgnoresItsPart) {
  // On the bus both parts would be refused: a page of 32 is larger than a size of 16, and 4096
  // bytes are too many for 8-bit addressing.
  const settings_result result = parse_board_settings(
      "dut_eeprom_size=16\ndut_eeprom_page=32\ncypress_eeprom_size=4096\n", "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_FALSE(result.settings->dut_eeprom.on_bus);
}

// The parts sit at the edges of the rules. 256 bytes take one address, so the odd 0x51 is good.
// The default 1024 bytes take 4, and 0x54 is 84, a multiple of 4. 2048 bytes take 8 from 0x50. A
// page as large as the part is allowed, as is the lowest address, 0x08. With 16-bit addressing
// 524288 bytes take 8 addresses, and 0x70 to 0x77 ends at the highest one allowed.
TEST(BoardSettings, GoodPartsOnTheBus) {
  for (const char* text : {
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x51\ndut_eeprom_size=256\n",  // a 24C02 anywhere
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x54\n",                       // a 24C08 at 0x54..0x57
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x50\ndut_eeprom_size=2048\ndut_eeprom_page=16\n",
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x57\ndut_eeprom_addr_width=16\ndut_eeprom_size=65536\n"
           "dut_eeprom_page=128\n",
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x08\ndut_eeprom_size=16\ndut_eeprom_page=16\n",
           "i2c_bus=mcp2221\ndut_eeprom=i2c:0x70\ndut_eeprom_addr_width=16\ndut_eeprom_size="
           "524288\n",
       }) {
    const settings_result result = parse_board_settings(text, "board.txt");
    // An expectation and not an assertion, so one refused text does not keep the others from being
    // tried; the message shows the text and its problem.
    EXPECT_TRUE(result.settings) << text << result.problem;
  }
}

TEST(BoardSettings, EveryOperationCanBeForced) {
  // Counts on the enumerators running from 0 without gaps up to kx_operation_count, so a new
  // operation needs that count raised to be covered here.
  for (size_t i = 0; i < kx_operation_count; ++i) {
    const auto operation = static_cast<kx_operation>(i);
    // The setting's name is built from the operation's own name, so this also checks that every
    // name leads back to the same operation.
    const std::string line = "result." + std::string(kx_operation_name(operation)) + "=7\n";
    const settings_result result = parse_board_settings(line, "board.txt");
    ASSERT_TRUE(result.settings) << result.problem;
    EXPECT_EQ(result.settings->results.forced(operation), 7) << line;
  }
}

// One row of the table: a text that must be refused and the exact line that must say why. The name
// becomes the end of the test's name, so it has to be unique and made of letters and digits.
struct BadLine {
  const char* name;
  const char* text;
  const char* problem;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// BadLine. Failures then show the row's name instead of the pointers in it.
void PrintTo(const BadLine& line, std::ostream* out) { *out << line.name; }

class BadBoardFile : public testing::TestWithParam<BadLine> {};

TEST_P(BadBoardFile, NamesFileLineAndProblem) {
  // The path is not opened: the parser only puts it in front of the problem.
  const settings_result result = parse_board_settings(GetParam().text, "/b/board.txt");
  EXPECT_FALSE(result.settings);
  // The whole line is compared, so the file name, the line number and the quoting are checked
  // along with the wording.
  EXPECT_EQ(result.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadBoardFile,
    testing::Values(
        BadLine{"NoEquals", "dut_board", "/b/board.txt:1: missing \"=\" in \"dut_board\""},
        BadLine{"BlankLineAfterComments", "# c\n\n   \n",
                "/b/board.txt:3: missing \"=\" in \"   \""},
        BadLine{"NoEqualsWithCarriageReturns", "log=a\r\nlog\r\n",
                "/b/board.txt:2: missing \"=\" in \"log\""},
        BadLine{"NoName", "=5", "/b/board.txt:1: missing setting name before \"=\""},
        BadLine{"UnknownSetting", "foo=1", "/b/board.txt:1: unknown setting \"foo\""},
        BadLine{"BlankBeforeComment", " # x=1", "/b/board.txt:1: unknown setting \" # x\""},
        BadLine{"BlankBeforeEquals", "dut_board =absent",
                "/b/board.txt:1: unknown setting \"dut_board \""},
        BadLine{"WrongCase", "Dut_board=absent", "/b/board.txt:1: unknown setting \"Dut_board\""},
        BadLine{"UnknownOperation", "result.KxBoardFoo=1",
                "/b/board.txt:1: unknown setting \"result.KxBoardFoo\""},
        BadLine{"NoOperation", "result.=1", "/b/board.txt:1: unknown setting \"result.\""},
        BadLine{"ControlCharacters", "a\tb\"c\\=1",
                "/b/board.txt:1: unknown setting \"a\\x09b\\\"c\\\\\""},
        BadLine{"FirstBadLineStops", "foo=1\nbar=2\n", "/b/board.txt:1: unknown setting \"foo\""},
        BadLine{"NotWhollyANumber", "dut_eeprom_type=12abc",
                "/b/board.txt:1: bad value \"12abc\" for dut_eeprom_type: expected a signed "
                "32-bit number"},
        BadLine{"NumberOutOfRange", "dut_eeprom_type=0x100000000",
                "/b/board.txt:1: bad value \"0x100000000\" for dut_eeprom_type: expected a signed "
                "32-bit number"},
        BadLine{"EmptyNumber", "dut_eeprom_type=",
                "/b/board.txt:1: bad value \"\" for dut_eeprom_type: expected a signed 32-bit "
                "number"},
        BadLine{"WrongCaseOfAbsent", "dut_board=Absent",
                "/b/board.txt:1: bad value \"Absent\" for dut_board: expected present, absent or "
                "all-in-one"},
        BadLine{"BlankBeforeAbsent", "dut_board= absent",
                "/b/board.txt:1: bad value \" absent\" for dut_board: expected present, absent or "
                "all-in-one"},
        BadLine{"EmptyCypressPath", "cypress_eeprom=",
                "/b/board.txt:1: bad value \"\" for cypress_eeprom: expected a path"},
        BadLine{"EmptyDutPath",
                "dut_eeprom=", "/b/board.txt:1: bad value \"\" for dut_eeprom: expected a path"},
        BadLine{"EmptyLogPath", "log=", "/b/board.txt:1: bad value \"\" for log: expected a path"},
        BadLine{"ResultNotANumber", "result.KxBoardEnum=no",
                "/b/board.txt:1: bad value \"no\" for result.KxBoardEnum: expected a signed "
                "32-bit number"},
        BadLine{"EmptyBus",
                "i2c_bus=", "/b/board.txt:1: bad value \"\" for i2c_bus: expected a path"},
        BadLine{"BridgeWithoutSerial", "i2c_bus=mcp2221:",
                "/b/board.txt:1: bad value \"mcp2221:\" for i2c_bus: expected an MCP2221 bridge "
                "(mcp2221, mcp2221:SERIAL or mcp2221:@PATH)"},
        BadLine{"BridgeWithoutPath", "i2c_bus=mcp2221:@",
                "/b/board.txt:1: bad value \"mcp2221:@\" for i2c_bus: expected an MCP2221 bridge "
                "(mcp2221, mcp2221:SERIAL or mcp2221:@PATH)"},
        BadLine{"SpeedTooLow", "i2c_speed=49999",
                "/b/board.txt:1: bad value \"49999\" for i2c_speed: expected a clock in Hz from "
                "50000 to 400000"},
        BadLine{"SpeedTooHigh", "i2c_speed=1000000",
                "/b/board.txt:1: bad value \"1000000\" for i2c_speed: expected a clock in Hz "
                "from 50000 to 400000"},
        BadLine{"SpeedNotANumber", "i2c_speed=100k",
                "/b/board.txt:1: bad value \"100k\" for i2c_speed: expected a clock in Hz from "
                "50000 to 400000"},
        BadLine{"IndexWidth", "i2c_index_width=32",
                "/b/board.txt:1: bad value \"32\" for i2c_index_width: expected 8 or 16"},
        BadLine{"TransfersUnknown", "i2c_transfers=smbus",
                "/b/board.txt:1: bad value \"smbus\" for i2c_transfers: expected auto, i2c, "
                "smbus-block or smbus-byte"},
        BadLine{"TransfersInCapitals", "i2c_transfers=SMBUS-BYTE",
                "/b/board.txt:1: bad value \"SMBUS-BYTE\" for i2c_transfers: expected auto, "
                "i2c, smbus-block or smbus-byte"},
        BadLine{"BusAddressNotANumber", "dut_eeprom=i2c:fifty",
                "/b/board.txt:1: bad value \"i2c:fifty\" for dut_eeprom: expected i2c: and a "
                "device address from 0x08 to 0x77"},
        BadLine{"NoBusAddress", "dut_eeprom=i2c:",
                "/b/board.txt:1: bad value \"i2c:\" for dut_eeprom: expected i2c: and a device "
                "address from 0x08 to 0x77"},
        BadLine{"ReservedAddressBelow", "cypress_eeprom=i2c:7",
                "/b/board.txt:1: bad value \"i2c:7\" for cypress_eeprom: expected i2c: and a "
                "device address from 0x08 to 0x77"},
        BadLine{"ReservedAddressAbove", "cypress_eeprom=i2c:0x78",
                "/b/board.txt:1: bad value \"i2c:0x78\" for cypress_eeprom: expected i2c: and a "
                "device address from 0x08 to 0x77"},
        BadLine{"EightBitAddress", "dut_eeprom=i2c:0xA0",
                "/b/board.txt:1: bad value \"i2c:0xA0\" for dut_eeprom: expected i2c: and a "
                "device address from 0x08 to 0x77"},
        BadLine{"AddressWidth", "dut_eeprom_addr_width=12",
                "/b/board.txt:1: bad value \"12\" for dut_eeprom_addr_width: expected 8 or 16"},
        BadLine{"PageNotAPowerOfTwo", "cypress_eeprom_page=12",
                "/b/board.txt:1: bad value \"12\" for cypress_eeprom_page: expected a power of "
                "two from 1 to 256"},
        BadLine{"PageZero", "dut_eeprom_page=0",
                "/b/board.txt:1: bad value \"0\" for dut_eeprom_page: expected a power of two "
                "from 1 to 256"},
        BadLine{"PageTooLarge", "dut_eeprom_page=512",
                "/b/board.txt:1: bad value \"512\" for dut_eeprom_page: expected a power of two "
                "from 1 to 256"},
        BadLine{"IoLimitZero", "dut_eeprom_io_limit=0",
                "/b/board.txt:1: bad value \"0\" for dut_eeprom_io_limit: expected a number "
                "from 1 to 4096"},
        BadLine{"IoLimitTooLarge", "cypress_eeprom_io_limit=4097",
                "/b/board.txt:1: bad value \"4097\" for cypress_eeprom_io_limit: expected a "
                "number from 1 to 4096"},
        BadLine{"IoLimitNotANumber", "dut_eeprom_io_limit=32k",
                "/b/board.txt:1: bad value \"32k\" for dut_eeprom_io_limit: expected a number "
                "from 1 to 4096"},
        BadLine{"SizeNotAPowerOfTwo", "dut_eeprom_size=1000",
                "/b/board.txt:1: bad value \"1000\" for dut_eeprom_size: expected a power of two "
                "from 16 to 524288"},
        BadLine{"SizeTooSmall", "dut_eeprom_size=8",
                "/b/board.txt:1: bad value \"8\" for dut_eeprom_size: expected a power of two "
                "from 16 to 524288"},
        BadLine{"SizeTooLarge", "cypress_eeprom_size=0x100000",
                "/b/board.txt:1: bad value \"0x100000\" for cypress_eeprom_size: expected a "
                "power of two from 16 to 524288"},
        BadLine{"SizeNegative", "dut_eeprom_size=-1024",
                "/b/board.txt:1: bad value \"-1024\" for dut_eeprom_size: expected a power of "
                "two from 16 to 524288"},
        BadLine{"UnknownPartSetting", "dut_eeprom_pages=8",
                "/b/board.txt:1: unknown setting \"dut_eeprom_pages\""},
        BadLine{"ALineBadByItselfComesFirst", "dut_eeprom=i2c:0x50\ndut_eeprom_page=3\n",
                "/b/board.txt:2: bad value \"3\" for dut_eeprom_page: expected a power of two "
                "from 1 to 256"},
        BadLine{"NoBus", "dut_eeprom=i2c:0x50\n",
                "/b/board.txt:1: dut_eeprom is on the I2C bus, but i2c_bus is not set"},
        BadLine{"NoBusAtTheEepromsLine", "log=a\ncypress_eeprom=i2c:0x50\n",
                "/b/board.txt:2: cypress_eeprom is on the I2C bus, but i2c_bus is not set"},
        BadLine{"TooLargeForEightBitAddressing",
                "i2c_bus=mcp2221\ndut_eeprom_size=4096\ndut_eeprom=i2c:0x50\n",
                "/b/board.txt:2: a 4096-byte dut_eeprom needs dut_eeprom_addr_width=16"},
        BadLine{"NotAtAMultipleOfItsAddresses", "i2c_bus=mcp2221\ndut_eeprom=i2c:0x51\n",
                "/b/board.txt:2: bad value \"i2c:0x51\" for dut_eeprom: a 1024-byte part with "
                "8-bit addressing answers at 4 device addresses from a multiple of 4"},
        BadLine{"SixteenBitPartOverTwoAddresses",
                "i2c_bus=mcp2221\ndut_eeprom_addr_width=16\ndut_eeprom_size=131072\n"
                "dut_eeprom=i2c:0x55\n",
                "/b/board.txt:4: bad value \"i2c:0x55\" for dut_eeprom: a 131072-byte part with "
                "16-bit addressing answers at 2 device addresses from a multiple of 2"},
        BadLine{"PageLargerThanThePart",
                "i2c_bus=mcp2221\ncypress_eeprom=i2c:0x50\ncypress_eeprom_size=16\n"
                "cypress_eeprom_page=32\n",
                "/b/board.txt:4: cypress_eeprom_page 32 is larger than cypress_eeprom_size 16"},
        BadLine{"FirstBadCombinationOfEither",
                "dut_eeprom=i2c:0x51\ni2c_bus=mcp2221\ncypress_eeprom=i2c:0x50\n"
                "cypress_eeprom_size=16\ncypress_eeprom_page=32\n",
                "/b/board.txt:1: bad value \"i2c:0x51\" for dut_eeprom: a 1024-byte part with "
                "8-bit addressing answers at 4 device addresses from a multiple of 4"},
        BadLine{"FirstBadCombinationOfOne",
                "cypress_eeprom_page=32\ncypress_eeprom_size=16\ncypress_eeprom=i2c:0x50\n",
                "/b/board.txt:1: cypress_eeprom_page 32 is larger than cypress_eeprom_size 16"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// Something that exists but cannot be read must be reported: falling back to the defaults is only
// for a board.txt that is not there.
TEST(BoardSettings, AnUnreadableBoardFileIsAProblem) {
  const temp_directory temp;
  // Writing a file below board.txt makes board.txt itself a directory.
  temp.write("board/board.txt/x", "");  // board.txt is a directory
  const settings_result result = settings_in(temp.file("board"));
  EXPECT_FALSE(result.settings);
  // The reason is taken from strerror, so the test follows the system's own wording for a
  // directory.
  EXPECT_EQ(result.problem,
            join_path(temp.file("board"), "board.txt") + ": cannot read: " + std::strerror(EISDIR));
}

// The value is spelled with hyphens in the file and with underscores in the enumerator, so this
// checks the mapping between the two.
TEST(BoardSettings, AnAllInOneBoard) {
  const settings_result result = parse_board_settings("dut_board=all-in-one\n", "board.txt");
  ASSERT_TRUE(result.settings) << result.problem;
  EXPECT_EQ(result.settings->dut_board, dut_board_kind::all_in_one);
}

// Loads from disk, where the table above parses in memory: the problem must carry the path as
// shown to the user. The good first line makes sure that lines are counted and the number is not
// just 1.
TEST(BoardSettings, ProblemsNameThePathOfTheBoardFile) {
  const temp_directory temp;
  temp.write("board.txt", "dut_board=present\nfoo=1\n");
  EXPECT_EQ(settings_in(temp.path()).problem,
            temp.shown("board.txt") + ":2: unknown setting \"foo\"");
}

}  // namespace
