#ifndef CARDSTAMP_IO_CONFIRM_H
#define CARDSTAMP_IO_CONFIRM_H

#include <cstddef>
#include <istream>
#include <string>

// How much white space an answer may start with, and how long its word may
// be: an endless input (</dev/zero) ends the question instead of the memory.
inline constexpr size_t max_answer_length = 64 * 1024;

// One word of in as operator>> reads it (white space and blank lines
// skipped, the white space after the word left for the next answer), within
// max_answer_length each. A word cut at the bound, or white space beyond it,
// ends the input: this answer and every later one read as empty, so that the
// rest of a cut word never answers the next question.
std::string read_answer(std::istream& in);

// Asks "Are you sure? (y/n):" and reads one answer from standard input; true
// only for the word "y". Otherwise prints "Aborted".
bool confirm();

#endif
