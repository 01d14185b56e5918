// The blanks, words and names of a case file's lines.
#ifndef CARDSTAMP_TESTS_E2E_WORDS_H
#define CARDSTAMP_TESTS_E2E_WORDS_H

#include <string>
#include <string_view>
#include <vector>

// Whether text holds nothing but blanks and tabs.
bool is_blank(std::string_view text);

// text without the blanks and tabs at either end.
std::string_view trim(std::string_view text);

// The words of text, separated by blanks and tabs.
std::vector<std::string> split_words(std::string_view text);

// Whether name is letters, digits and '_', not starting with a digit: the
// name of an environment variable or a table column.
bool is_identifier(std::string_view name);

#endif
