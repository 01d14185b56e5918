// The stream format the FRU dump prints in: plain decimal numbers and no
// padding, whatever the caller had set. The caller's flags come back when the
// scope ends; the width, consumed by any output, is left at 0.
#ifndef CARDSTAMP_IPMI_DUMP_FORMAT_H
#define CARDSTAMP_IPMI_DUMP_FORMAT_H

#include <ios>

class ipmi_dump_format {
 public:
  explicit ipmi_dump_format(std::ios_base& stream) : stream_(stream), saved_(stream.flags()) {
    // unitbuf only decides when the caller's stream flushes, not what it shows.
    stream_.flags(std::ios_base::dec | (saved_ & std::ios_base::unitbuf));
    stream_.width(0);
  }
  ~ipmi_dump_format() { stream_.flags(saved_); }

  ipmi_dump_format(const ipmi_dump_format&) = delete;
  ipmi_dump_format& operator=(const ipmi_dump_format&) = delete;

 private:
  std::ios_base& stream_;
  std::ios_base::fmtflags saved_;
};

#endif
