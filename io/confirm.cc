/*
 * Asks for confirmation and accepts only the exact word "y"; other answers, end of input and
 * overlong input all abort.
 */
#include "io/confirm.h"

#include <cctype>
#include <iostream>

namespace {

bool is_space(std::istream::int_type c) {
  return c != std::istream::traits_type::eof() && std::isspace(c) != 0;
}

}  // namespace

std::string read_answer(std::istream& in) {
  size_t skipped = 0;
  while (is_space(in.peek())) {
    // Exactly max_answer_length blanks may be skipped; one more fails the stream.
    if (skipped++ == max_answer_length) {
      in.setstate(std::ios::failbit);
      return {};
    }
    in.get();
  }
  std::string word;
  // Peeking leaves the blank after the word unread in the stream.
  for (auto next = in.peek(); next != std::istream::traits_type::eof() && !is_space(next);
       next = in.peek()) {
    if (word.size() == max_answer_length) {
      in.setstate(std::ios::failbit);
      return {};
    }
    word += static_cast<char>(in.get());
  }
  return word;
}

bool confirm() {
  std::cout << "Are you sure? (y/n):" << std::flush;
  if (read_answer(std::cin) == "y") return true;
  std::cout << "Aborted" << std::endl;
  return false;
}
