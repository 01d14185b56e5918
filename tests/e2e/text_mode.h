// The one place where the CR LF of a Windows program's text output is
// accounted for: its standard output and standard error, and the text files
// a case expects (the I2C save file), end their lines in CR LF; the cases
// expect line feeds.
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

// Makes the outcome's streams, and the regular files the run expects as
// text, what they are read as in text mode. A stream with a bare line feed
// is a failure, said in the returned lines, and is left as it is; so is an
// expected file with one (a file the program writes in binary).
std::vector<std::string> read_text_mode(const CaseRun& run, ProcessOutcome& outcome,
                                        const std::filesystem::path& temp_dir);

#endif
