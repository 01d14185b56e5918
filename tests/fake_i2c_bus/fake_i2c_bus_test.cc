// The fake bus behaves as i2c-dev and the real parts do, checked through the
// raw system calls: the board layer's bus code is tested against it, so its
// models must not share that code's assumptions.
#include "tests/fake_i2c_bus/fake_i2c_bus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* bus_path = "/dev/i2c-250";

// Each test configures one bus with its parts, opens it as a program would and works through the
// raw descriptor. The fake's buses, parts and log belong to the whole process, not to the fixture;
// a test starts from a known state because configure replaces them.
class FakeI2cBus : public testing::Test {
 protected:
  void configure(const std::string& parts) {
    ASSERT_EQ(fake_i2c_bus::configure(std::string("bus ") + bus_path + "\n" + parts, directory),
              "");
    fd = open(bus_path, O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    if (fd >= 0) {
      // A test that closes the descriptor itself must set fd to -1, or this would close the same
      // number twice.
      close(fd);
    }
    std::filesystem::remove_all(directory);
  }

  // One transaction; the errno of its failure, or 0.
  int transfer(std::vector<i2c_msg> messages) {
    // The ioctl wants a pointer to messages it may change, hence the vector taken by value. Read
    // buffers stay the caller's and must outlive the call.
    i2c_rdwr_ioctl_data data{messages.data(), static_cast<__u32>(messages.size())};
    const int result = ioctl(fd, I2C_RDWR, &data);
    if (result < 0) {
      return errno;
    }
    // A successful I2C_RDWR returns the number of messages carried out, not 0.
    EXPECT_EQ(result, static_cast<int>(messages.size()));
    return 0;
  }
  // Within the fixture this name hides the C library's write, which a test reaches as ::write. The
  // bytes are taken by value because i2c_msg holds a non-const pointer, even for a write.
  int write(uint8_t address, std::vector<uint8_t> bytes) {
    return transfer({{address, 0, static_cast<__u16>(bytes.size()), bytes.data()}});
  }
  // Both messages go in one transaction, so no stop comes between setting the index and reading.
  // The size of out on entry is the number of bytes read.
  int write_then_read(uint8_t address, std::vector<uint8_t> index, std::vector<uint8_t>& out) {
    return transfer({{address, 0, static_cast<__u16>(index.size()), index.data()},
                     {address, I2C_M_RD, static_cast<__u16>(out.size()), out.data()}});
  }
  // A poll is a one-byte read whose value is dropped; only the acknowledge counts. It is a
  // transaction like others: it is logged, and a busy part counts it.
  int poll(uint8_t address) {
    uint8_t byte = 0;
    return transfer({{address, I2C_M_RD, 1, &byte}});
  }

  // mkdtemp fills in the X's in place, so it needs a writable string. Running this as the member's
  // initializer gives each test its own directory before its body starts.
  std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fake-i2c-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  int fd = -1;
};

TEST_F(FakeI2cBus, APageWriteWrapsWithinItsPageAndIsProgrammedAtTheStop) {
  configure("eeprom 0x50 24c02 busy=0\n");
  ASSERT_EQ(write(0x50, {0x06, 0xA0, 0xA1, 0xA2, 0xA3}), 0);
  // The whole memory is compared, so a byte that strayed outside the page would show as well.
  std::vector<uint8_t> expected(256, 0xFF);
  expected[6] = 0xA0;
  expected[7] = 0xA1;
  expected[0] = 0xA2;  // past the end of the 8-byte page: back to its start
  expected[1] = 0xA3;
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x50), expected);
  std::vector<uint8_t> out(3);
  ASSERT_EQ(write_then_read(0x50, {0x06}, out), 0);
  // The third byte comes from address 8, in the next page: the wrap at the page end holds for
  // writes, while a read runs straight on.
  EXPECT_EQ(out, (std::vector<uint8_t>{0xA0, 0xA1, 0xFF}));
}

TEST_F(FakeI2cBus, AfterAPageThePartIsBusyForItsPolls) {
  configure("eeprom 0x50 24c02 busy=3\n");
  EXPECT_EQ(poll(0x50), 0);
  ASSERT_EQ(write(0x50, {0x00, 1}), 0);
  EXPECT_EQ(poll(0x50), ENXIO);
  // With busy=3 the refusals are this write and the polls before and after it, so the fourth
  // attempt is acknowledged.
  EXPECT_EQ(write(0x50, {0x08, 2}), ENXIO);  // a write is refused as well, and counts
  EXPECT_EQ(poll(0x50), ENXIO);
  EXPECT_EQ(poll(0x50), 0);
  // The refused write carried a 2 for address 8, which is still erased: a part that does not
  // acknowledge takes no data.
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x50)[8], 0xFF);
  // Setting the address alone programs nothing and leaves the part ready.
  ASSERT_EQ(write(0x50, {0x10}), 0);
  EXPECT_EQ(poll(0x50), 0);
  EXPECT_EQ(fake_i2c_bus::transactions(),
            (std::vector<std::string>{"R50:1 ok", "W50:2 ok", "R50:1 nack", "W50:2 nack",
                                      "R50:1 nack", "R50:1 ok", "W50:1 ok", "R50:1 ok"}));
}

TEST_F(FakeI2cBus, A24c08TakesItsBlocksFromTheDeviceAddress) {
  configure("eeprom 0x54 24c08 busy=0\n");
  ASSERT_EQ(write(0x56, {0x10, 0xB0, 0xB1}), 0);
  // The part answers at 0x54 to 0x57, one address for each 256-byte block, and memory gives all
  // 1024 bytes whichever of them is asked. The write to 0x56 at 0x10 is at (0x56 - 0x54) * 256 +
  // 0x10 = 0x210.
  const std::vector<uint8_t> memory = fake_i2c_bus::memory(bus_path, 0x57);
  ASSERT_EQ(memory.size(), 1024u);
  EXPECT_EQ(memory[0x210], 0xB0);
  EXPECT_EQ(memory[0x211], 0xB1);
  EXPECT_EQ(poll(0x58), ENXIO);
  EXPECT_EQ(poll(0x53), ENXIO);
  // A sequential read runs on through the blocks and wraps at the end.
  ASSERT_EQ(write(0x56, {0x0F, 0xC0}), 0);
  ASSERT_EQ(write(0x57, {0xFF, 0xC1}), 0);
  ASSERT_EQ(write(0x54, {0x00, 0xC2}), 0);
  std::vector<uint8_t> out(5);
  // Starts at 0x3FE and reads 0x3FE, 0x3FF, 0x000, 0x001 and 0x002, so the third byte is the one
  // written through 0x54.
  ASSERT_EQ(write_then_read(0x57, {0xFE}, out), 0);
  EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0xC1, 0xC2, 0xFF, 0xFF}));
}

TEST_F(FakeI2cBus, A24c32TakesTwoAddressBytesAndIgnoresTheUnusedHighBits) {
  configure("eeprom 0x50 24c32 busy=0\n");
  ASSERT_EQ(write(0x50, {0x1F, 0xFE, 0xD0, 0xD1, 0xD2}), 0);  // 0x1FFE is 0xFFE
  const std::vector<uint8_t> memory = fake_i2c_bus::memory(bus_path, 0x50);
  ASSERT_EQ(memory.size(), 4096u);
  EXPECT_EQ(memory[0xFFE], 0xD0);
  EXPECT_EQ(memory[0xFFF], 0xD1);
  // The third byte would fall on 0x1000; the page that holds 0xFFE starts at 0xFE0, so it lands
  // there.
  EXPECT_EQ(memory[0xFE0], 0xD2);  // the 32-byte page wraps
  EXPECT_EQ(poll(0x51), ENXIO);
}

TEST_F(FakeI2cBus, ABusyForeverPartTakesOnePageAndNeverAnswersAgain) {
  configure("eeprom 0x50 24c02 busy=forever\n");
  std::vector<uint8_t> out(2);
  // The part must still answer before its first page; busy=forever takes hold only with the write
  // that follows.
  ASSERT_EQ(write_then_read(0x50, {0x00}, out), 0);
  ASSERT_EQ(write(0x50, {0x00, 7}), 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(poll(0x50), ENXIO);
  }
  // memory looks at the part without a transaction, so it works although the part no longer
  // answers.
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x50)[0], 7);
}

TEST_F(FakeI2cBus, NothingAnswersWhereThereIsNoPart) {
  configure("device 0x20 16\n");
  std::vector<uint8_t> out(1);
  EXPECT_EQ(write_then_read(0x21, {0}, out), ENXIO);
  EXPECT_EQ(write(0x00, {0}), ENXIO);
  // The read is logged too, although the address of the write before it was already refused: a
  // line shows the messages asked for, then how they ended.
  EXPECT_EQ(fake_i2c_bus::transactions(),
            (std::vector<std::string>{"W21:1 R21:1 nack", "W00:1 nack"}));
}

TEST_F(FakeI2cBus, RegisterDevicesKeepAPointer) {
  configure("device 0x20 16\ndevice 0x21 512 index=16\n");
  std::vector<uint8_t> out(4);
  ASSERT_EQ(write_then_read(0x20, {0x0E}, out), 0);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x0E, 0x0F, 0x00, 0x01}));  // wraps at the end
  ASSERT_EQ(write(0x20, {0x02, 0xE0, 0xE1}), 0);
  ASSERT_EQ(write_then_read(0x20, {0x01}, out), 0);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x01, 0xE0, 0xE1, 0x04}));
  // With index=16 the high byte comes first: 0x01, 0x00 is register 0x100, beyond the reach of an
  // 8-bit index.
  ASSERT_EQ(write(0x21, {0x01, 0x00, 0xF0}), 0);
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x21)[0x100], 0xF0);
  EXPECT_EQ(poll(0x20), 0);  // a register device is never busy
}

TEST_F(FakeI2cBus, TheKernelsLimitsHold) {
  configure("device 0x20 16\n");
  std::vector<uint8_t> byte(1);
  // One message more than i2c-dev accepts in a call. They can share one buffer because the call is
  // refused as a whole.
  std::vector<i2c_msg> many(I2C_RDWR_IOCTL_MAX_MSGS + 1, i2c_msg{0x20, I2C_M_RD, 1, byte.data()});
  EXPECT_EQ(transfer(many), EINVAL);
  std::vector<uint8_t> long_message(8193);
  // i2c-dev takes at most 8192 bytes in a message, so 8193 is the first length refused.
  EXPECT_EQ(write(0x20, long_message), EINVAL);
  // 0x80 does not fit in 7 bits, so it is an invalid argument (EINVAL) and not an address nobody
  // acknowledges (ENXIO).
  EXPECT_EQ(write(0x80, {0}), EINVAL);
  unsigned long functions = 0;
  ASSERT_EQ(ioctl(fd, I2C_FUNCS, &functions), 0);
  EXPECT_NE(functions & I2C_FUNC_I2C, 0u);
  EXPECT_EQ(ioctl(fd, I2C_SLAVE, 0x80), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(ioctl(fd, I2C_TENBIT, 1), -1);
  EXPECT_EQ(errno, ENOTTY);
}

TEST_F(FakeI2cBus, BusesThatCannotBeUsed) {
  ASSERT_EQ(fake_i2c_bus::configure("bus /dev/i2c-251 denied\nbus /dev/i2c-252 smbus=byte\n", ""),
            "");
  // Cleared so that the EACCES below can only come from this open.
  errno = 0;
  EXPECT_EQ(open("/dev/i2c-251", O_RDWR), -1);
  EXPECT_EQ(errno, EACCES);
  const int smbus = open("/dev/i2c-252", O_RDWR);
  ASSERT_GE(smbus, 0);
  unsigned long functions = 0;
  ASSERT_EQ(ioctl(smbus, I2C_FUNCS, &functions), 0);
  EXPECT_EQ(functions, static_cast<unsigned long>(I2C_FUNC_SMBUS_BYTE));
  std::vector<uint8_t> byte(1);
  i2c_msg message{0x20, I2C_M_RD, 1, byte.data()};
  i2c_rdwr_ioctl_data data{&message, 1};
  EXPECT_EQ(ioctl(smbus, I2C_RDWR, &data), -1);
  // No part is at 0x20, yet the error is not ENXIO: an SMBus-only adapter refuses I2C_RDWR before
  // any address matters.
  EXPECT_EQ(errno, EOPNOTSUPP);
  close(smbus);
}

// An SMBus call is the messages i2c-core would make of it, to the part that
// I2C_SLAVE chose; one the adapter does not report fails as its driver would.
TEST_F(FakeI2cBus, SmbusCallsBecomeTheirMessages) {
  ASSERT_EQ(fake_i2c_bus::configure(std::string("bus ") + bus_path +
                                        " smbus=quick,byte,byte-data,word-data,block-read\n"
                                        "device 0x20 64\n",
                                    directory),
            "");
  fd = open(bus_path, O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ioctl(fd, I2C_SLAVE, 0x20), 0);
  const auto call = [&](uint8_t read_write, uint8_t command, uint32_t size, i2c_smbus_data* data) {
    i2c_smbus_ioctl_data arguments{read_write, command, size, data};
    return ioctl(fd, I2C_SMBUS, &arguments) < 0 ? errno : 0;
  };
  i2c_smbus_data data{};
  EXPECT_EQ(call(I2C_SMBUS_WRITE, 0, I2C_SMBUS_QUICK, nullptr), 0);
  // A byte write sends its value as the command, without data. It sets the register pointer to 5,
  // and the read that follows returns 5 because registers start out holding their own index.
  EXPECT_EQ(call(I2C_SMBUS_WRITE, 0x05, I2C_SMBUS_BYTE, nullptr), 0);
  EXPECT_EQ(call(I2C_SMBUS_READ, 0, I2C_SMBUS_BYTE, &data), 0);
  EXPECT_EQ(data.byte, 0x05);
  // SMBus sends the low byte of a word first, so 0x21 goes to register 6 and 0x22 to register 7.
  data.word = 0x2221;
  EXPECT_EQ(call(I2C_SMBUS_WRITE, 0x06, I2C_SMBUS_WORD_DATA, &data), 0);
  EXPECT_EQ(call(I2C_SMBUS_READ, 0x07, I2C_SMBUS_BYTE_DATA, &data), 0);
  EXPECT_EQ(data.byte, 0x22);
  // For an I2C block read, block[0] carries the wanted length in and the data starts at block[1].
  data.block[0] = 3;
  EXPECT_EQ(call(I2C_SMBUS_READ, 0x05, I2C_SMBUS_I2C_BLOCK_DATA, &data), 0);
  EXPECT_EQ(data.block[1], 0x05);
  EXPECT_EQ(data.block[2], 0x21);
  EXPECT_EQ(data.block[3], 0x22);
  // One more than the 32 bytes an SMBus block can hold.
  data.block[0] = 33;
  EXPECT_EQ(call(I2C_SMBUS_READ, 0, I2C_SMBUS_I2C_BLOCK_DATA, &data), EINVAL);
  data.block[0] = 1;
  // The adapter reports block-read but not block-write, so only this direction is unsupported.
  EXPECT_EQ(call(I2C_SMBUS_WRITE, 0, I2C_SMBUS_I2C_BLOCK_DATA, &data), EOPNOTSUPP);
  // Choosing an address succeeds without a part there; the missing acknowledge shows only in the
  // transaction.
  ASSERT_EQ(ioctl(fd, I2C_SLAVE, 0x21), 0);
  EXPECT_EQ(call(I2C_SMBUS_READ, 0, I2C_SMBUS_BYTE, &data), ENXIO);
  // The calls that failed with EINVAL and EOPNOTSUPP have no line, as they never reached the wire.
  EXPECT_EQ(fake_i2c_bus::transactions(),
            (std::vector<std::string>{"W20:0 ok", "W20:1 ok", "R20:1 ok", "W20:3 ok",
                                      "W20:1 R20:1 ok", "W20:1 R20:3 ok", "R21:1 nack"}));
}

TEST_F(FakeI2cBus, APartAKernelDriverOwnsIsTakenOnlyByForce) {
  configure("eeprom 0x50 24c02 driver\n");
  EXPECT_EQ(ioctl(fd, I2C_SLAVE, 0x50), -1);
  EXPECT_EQ(errno, EBUSY);
  EXPECT_EQ(ioctl(fd, I2C_SLAVE, 0x51), 0);
  EXPECT_EQ(ioctl(fd, I2C_SLAVE_FORCE, 0x50), 0);
}

// On a timed bus a transaction takes its bits at the clock, and a timed part
// stays busy for its time from the stop.
TEST_F(FakeI2cBus, ATimedBusTakesTheWireTimeAndATimedPartItsWriteCycle) {
  ASSERT_EQ(
      fake_i2c_bus::configure(
          std::string("bus ") + bus_path + " khz=100\neeprom 0x50 24c02 busy_us=3000\n", directory),
      "");
  fd = open(bus_path, O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<uint8_t> out(256);
  // How late a machine busy with a whole suite run side by side may wake the
  // test after a sleep; still short of a second wire time.
  constexpr auto late = std::chrono::microseconds(15000);
  const auto start = std::chrono::steady_clock::now();
  // A start, 258 bytes, a repeated start and the stop: 2324 bits of 10 us.
  ASSERT_EQ(write_then_read(0x50, {0x00}, out), 0);
  const auto read_took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(read_took, std::chrono::microseconds(23240));
  EXPECT_LT(read_took, std::chrono::microseconds(23240) + late);
  ASSERT_EQ(write(0x50, {0x00, 0x01}), 0);
  const auto written = std::chrono::steady_clock::now();
  // busy_us runs on real time, so the number of polls does not matter. The poll that succeeds is
  // itself on the wire for 20 bits, 200 us at 100 kHz, and is part of the measured time.
  while (poll(0x50) != 0) {
  }
  const auto busy = std::chrono::steady_clock::now() - written;
  EXPECT_GE(busy, std::chrono::microseconds(3000));
  EXPECT_LT(busy, std::chrono::microseconds(3000) + late);
}

TEST_F(FakeI2cBus, OtherFilesAreTheCLibrarysAndDescriptorsAreCounted) {
  configure("");
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 1u);
  const std::string file = directory + "/plain";
  // The mode is a variadic argument of open, which the fake has to pass on; the permissions
  // checked below show that it arrives.
  const int plain = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(::write(plain, "x", 1), 1);
  EXPECT_EQ(close(plain), 0);
  EXPECT_EQ(std::filesystem::file_size(file), 1u);
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 1u);
  close(fd);
  fd = -1;
  EXPECT_EQ(fake_i2c_bus::open_descriptors(), 0u);
}

TEST_F(FakeI2cBus, APartsFileHoldsItsMemoryAcrossRuns) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // configure loads them.
  std::ofstream(directory + "/part.bin", std::ios::binary) << "AB";
  configure("eeprom 0x50 24c02 busy=0 file=part.bin\nlog calls.log\n");
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x50)[1], 'B');
  EXPECT_EQ(fake_i2c_bus::memory(bus_path, 0x50)[2], 0xFF);
  ASSERT_EQ(write(0x50, {0x01, 'C'}), 0);
  std::ifstream in(directory + "/part.bin", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The file began with 2 bytes; the first change saves the full 256-byte memory. It is read here
  // with the bus still open, since saving follows the transaction and not the close.
  EXPECT_EQ(saved.size(), 256u);
  EXPECT_EQ(saved.substr(0, 3), "AC\xFF");
  std::ifstream log(directory + "/calls.log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()),
            "W50:2 ok\n");
}

TEST(FakeI2cBusConfiguration, ProblemsAreNamed) {
  EXPECT_EQ(fake_i2c_bus::configure("eeprom 0x50 24c02\n", ""),
            "line 1: a part before the first bus");
  // The blank line counts, so the number matches the line in the configuration file.
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250\n\neeprom 0x50 24c99\n", ""),
            "line 3: unknown EEPROM model 24c99");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250\neeprom 0x80 24c02\n", ""),
            "line 2: expected eeprom ADDRESS ...");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250 slow\n", ""),
            "line 1: unknown bus option slow");
  // One unknown function rejects the whole option, which is quoted entire although byte is valid.
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250 smbus=byte,fast\n", ""),
            "line 1: unknown bus option smbus=byte,fast");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250 khz=0\n", ""),
            "line 1: unknown bus option khz=0");
  EXPECT_EQ(fake_i2c_bus::configure("wire /dev/i2c-250\n", ""),
            "line 1: cannot read \"wire /dev/i2c-250\"");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250\neeprom 0x50 24c02 busy=soon\n", ""),
            "line 2: unknown option busy=soon");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250\ndevice 0x20 16 x\n", ""),
            "line 2: unknown option x");
  EXPECT_EQ(fake_i2c_bus::configure("bus /dev/i2c-250\ndevice 0x20 lots\n", ""),
            "line 2: expected a device size from 1 to 65536, not lots");
}

}  // namespace
