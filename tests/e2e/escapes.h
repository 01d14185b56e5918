// The escape notation of case files and reports: \t, \r, \n, \\ and \xHH.
// Case authors write invisible bytes with it; reports print bytes back in it,
// so that what a report shows can be pasted into an escaped section.
#ifndef CARDSTAMP_TESTS_E2E_ESCAPES_H
#define CARDSTAMP_TESTS_E2E_ESCAPES_H

#include <string>
#include <string_view>

// The bytes that text stands for. Throws std::invalid_argument naming the
// offending escape for a backslash not followed by t, r, n, \ or xHH.
std::string decode_escapes(std::string_view text);

// Text in the same notation: tab, carriage return, backslash, other control
// bytes and bytes from 0x7f up are escaped (a line feed as \n); printable
// ASCII, the blank included, stands for itself.
std::string visible(std::string_view bytes);

// One argument of a command line shown in a report: unchanged when it is made
// only of characters a shell leaves alone, else in single quotes; invisible
// bytes are escaped as by visible().
std::string quote_argument(std::string_view argument);

#endif
