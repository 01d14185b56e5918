// The files a run leaves for the operator: cypress.bin, dut.bin, the
// -dut_image file and the I2C save file. Each is replaced whole (a new file
// beside it, renamed over it), so a kill, a full disk or two runs at once
// leave the old file or the new one, never a cut or mixed one.
#ifndef CARDSTAMP_IO_OUTPUT_FILE_H
#define CARDSTAMP_IO_OUTPUT_FILE_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class output_status {
  written,
  cannot_open,   // nothing was written: the name cannot take a file
  cannot_write,  // a write, the flush or the rename failed; the old file stays
};

struct output_result {
  output_status status;
  std::string reason;  // why it failed, as the system says it; empty when written
};

// Makes path hold exactly bytes, as files/destination.h writes a file: a
// symbolic link is followed where the kernel would follow it and its target
// replaced; an existing file keeps its permission bits, owner and group, and
// one the user may not write is refused. A directory, a FIFO or another
// special file in its place is refused before anything is written, except a
// character device, which is written to as it is.
[[nodiscard]] output_result write_output_file(const std::string& path,
                                              std::span<const uint8_t> bytes);
[[nodiscard]] output_result write_output_file(const std::string& path, std::string_view text);

// The same for a text file, its lines ended as the system ends them
// (io/text_file.h): the I2C save file.
[[nodiscard]] output_result write_output_text_file(const std::string& path, std::string_view text);

// Says on standard error why path was not written, "PATH: cannot open:
// REASON" or "PATH: cannot write: REASON"; true when it was.
bool write_told(const std::string& path, const output_result& result);

// The same for a copy whose failure does not stop the run: a failure is
// told as write_told tells it.
void write_copy(const std::string& path, std::span<const uint8_t> bytes);

#endif
