// Shared by the fuzz targets: a stream that swallows what is printed (the
// printers still format every line) and a check that stops the fuzzer.
#ifndef CARDSTAMP_TESTS_FUZZING_H
#define CARDSTAMP_TESTS_FUZZING_H

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <streambuf>

namespace fuzzing {

class discarding_buffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

inline discarding_buffer& discard() {
  static discarding_buffer buffer;
  return buffer;
}

inline std::ostream& discarding_stream() {
  static std::ostream stream(&discard());
  return stream;
}

// For code that prints on standard output and standard error itself.
inline void silence_standard_streams() {
  std::cout.rdbuf(&discard());
  std::cerr.rdbuf(&discard());
}

inline void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzing

#endif
