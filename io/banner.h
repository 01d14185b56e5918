// The banner that opens a step of a run on standard output: two empty
// lines, two rules of 40 "=" and the step's title.
#ifndef CARDSTAMP_IO_BANNER_H
#define CARDSTAMP_IO_BANNER_H

#include <ostream>
#include <string_view>

void print_banner(std::ostream& out, std::string_view title);

#endif
