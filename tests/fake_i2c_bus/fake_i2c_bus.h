// A fake kernel I2C bus for the tests: libfake_i2c_bus.so answers open and
// openat (a name taken from an open folder too), ioctl (I2C_FUNCS, I2C_RDWR,
// I2C_SLAVE, I2C_SLAVE_FORCE, I2C_SMBUS) and close for the bus device files
// that its configuration names, as i2c-dev would, and passes every other
// call on to the C library. A test executable
// links it (before the C library, so that its symbols come first); another
// program gets it with LD_PRELOAD, and then reads its configuration from the
// file that FAKE_I2C_BUS names.
//
// The configuration, one item a line, "#" comments:
//   bus PATH [denied] [smbus=F,...] [khz=N] [max_read=N] [max_write=N] [halves]
//                                a bus; the parts that follow are on it.
//                                A relative PATH is taken from the
//                                working directory; a bus opened from a
//                                folder (openat) is known by where it is.
//                                denied: open fails with EACCES. smbus: an
//                                SMBus-only adapter that reports just the
//                                functions F: quick, byte, byte-data,
//                                word-data, block (I2C block read and
//                                write), block-read, block-write; else a
//                                plain I2C adapter (with the SMBus calls
//                                i2c-core emulates). khz: every transaction takes its
//                                time on the wire at N kHz (9 bits a byte,
//                                address bytes included, one a start and
//                                one the stop). max_read, max_write: an
//                                adapter that limits its messages' bytes
//                                (a write's address bytes included), as a
//                                driver's quirks do: a transaction with a
//                                longer message fails with EOPNOTSUPP,
//                                unlogged, before anything reaches the wire.
//                                halves: a driver that sends a write then a
//                                read as two transactions and tells only
//                                the read's answer (hid-mcp2221's)
//   eeprom ADDR MODEL [busy=N|busy=forever|busy_us=N] [driver] [file=FILE]
//                                a 24-series EEPROM (24c02, 24c08, 24c32)
//                                at its first device address; busy for N
//                                polls after each page (3 by default), for
//                                good after its first page, or for N
//                                microseconds of real time from the stop
//   device ADDR SIZE [index=16] [driver] [file=FILE]
//                                an ordinary register device of SIZE bytes,
//                                8-bit index unless index=16; its registers
//                                start as 0, 1, 2, ...
//   log FILE                     every transaction appends its line there
// driver: a kernel driver owns the part, so that I2C_SLAVE gives EBUSY (only
// I2C_SLAVE_FORCE takes it). An address without a part does not
// acknowledge. A part with a file starts with the file's bytes when it
// exists (an EEPROM else erased, 0xFF) and keeps its memory there after
// every transaction that changed it, so that later runs and the test see
// it. Relative files are taken from the directory of the configuration file
// (from base_directory with configure).
//
// A transaction (one I2C_RDWR or I2C_SMBUS call) is logged as the messages
// it puts on the wire and its end: "W50:9 ok" (a write of 9 bytes to 0x50),
// "W50:1 R50:256 ok" (a write then a read with a repeated start), "W50:9
// nack" (a write that a busy part refused at its address). An SMBus call shows as the
// same messages: "write byte data" is "W50:2", "read byte" "R50:1", an I2C
// block read of 32 bytes "W50:1 R50:32".
#ifndef CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_BUS_H
#define CARDSTAMP_TESTS_FAKE_I2C_BUS_FAKE_I2C_BUS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fake_i2c_bus {

// Replaces every bus and part, and forgets the transactions. Empty when the
// configuration is good, else its problem (then there is no bus at all).
std::string configure(std::string_view configuration, const std::string& base_directory);

// The lines of the transactions since configure.
std::vector<std::string> transactions();

// The memory of the part answering at address on the bus at path (empty when
// there is none).
std::vector<uint8_t> memory(std::string_view path, uint8_t address);

// Descriptors of fake buses now open.
size_t open_descriptors();

// Opens of fake buses since configure.
size_t opens();

// The adapter of the bus at path is unplugged: the descriptors open on it
// fail every ioctl with ENODEV, as i2c-dev's do; a new open finds it again.
void unplug(std::string_view path);

}  // namespace fake_i2c_bus

#endif
