// Byte-exact comparison of what a run produced with what a case expects, and
// the readable account of a difference.
#ifndef CARDSTAMP_TESTS_E2E_COMPARE_H
#define CARDSTAMP_TESTS_E2E_COMPARE_H

#include <optional>
#include <string>
#include <string_view>

// Nothing when the texts are equal byte for byte; else a line diff
// ("- " expected, "+ " actual, "  " context) in which every line shows its
// invisible bytes in the escape notation and ends with "$" where a line feed
// ends it, so that tabs, carriage returns, trailing blanks and a missing
// final line feed can be seen. Every line of the account ends with a line
// feed.
std::optional<std::string> compare_text(std::string_view expected, std::string_view actual);

// Nothing when the byte strings are equal; else the sizes, the first
// differing offset and the differing 16-byte rows as hex dump rows.
std::optional<std::string> compare_bytes(std::string_view expected, std::string_view actual);

#endif
