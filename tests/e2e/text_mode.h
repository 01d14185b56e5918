// The one place where the CR LF of a Windows program's text output is
// accounted for: its standard output and standard error, and the text files
// a case expects (the I2C save file), end their lines in CR LF; the cases
// expect line feeds. And the one place where Wine's console is: a stream
// that a case gives a terminal is a console, which Wine draws on the
// pseudo-terminal with sequences of its own.
#ifndef CARDSTAMP_TESTS_E2E_TEXT_MODE_H
#define CARDSTAMP_TESTS_E2E_TEXT_MODE_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/case_file.h"
#include "tests/e2e/process.h"

// text with each CR LF made a line feed, when every line feed of it has its
// carriage return; nothing when one has none (not written in text mode).
std::optional<std::string> from_text_mode(std::string_view text);

// What Wine's console drew, as text: its cursor hidden and shown again
// (ESC [?25l, ESC [?25h) and its line erased to the end (ESC [K) left out,
// a cursor moved right by N (ESC [NC) as N blanks.
std::string from_wine_console(std::string_view drawn);

// The lines of text as a screen shows them: each tab as the blanks up to the
// next column of eight (counting characters, not bytes), the blanks that end
// a line left out, since a console draws none.
std::string as_screen_shows(std::string_view text);

// The run's changes of the environment as its program is given them: where
// a stream of the run is a terminal, and so a console, the locale Wine draws
// the console in comes first (UTF-8, so that every character passes; a
// Windows program reads no LANG), and the case's own changes after it.
std::vector<EnvChange> with_console_locale(const CaseRun& run);

// Makes the outcome's streams, and the regular files the run expects as
// text, what they are read as in text mode; a stream on a terminal is read
// from Wine's console, and it and its expected text as the screen shows them
// (run is the copy the checks compare with). A stream with a bare line feed
// is a failure, said in the returned lines, and is left as it is; so is an
// expected file with one (a file the program writes in binary).
std::vector<std::string> read_text_mode(CaseRun& run, ProcessOutcome& outcome,
                                        const std::filesystem::path& temp_dir);

#endif
