/*
 * Writes text with control bytes to string streams and checks that those marked as terminals get
 * escapes and the others the raw bytes, through both operator<< and shown_on.
 */
#include "text/outside_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr std::string_view hostile = "desc:\x1b[8mhidden\n";

TEST(OutsideText, PassesUnchangedWhereNoTerminalShowsIt) {
  std::ostringstream out;
  out << outside_text{hostile};
  EXPECT_EQ(out.str(), hostile);
  EXPECT_EQ(shown_on(out, hostile), hostile);
}

TEST(OutsideText, IsMadeSafeOnAStreamMarkedAsATerminal) {
  std::ostringstream out;
  set_shows_terminal(out, true);
  out << outside_text{hostile} << '\n';  // the stream's own bytes stay as written
  EXPECT_EQ(out.str(), "desc:\\x1b[8mhidden\\x0a\n");
  EXPECT_EQ(shown_on(out, hostile), "desc:\\x1b[8mhidden\\x0a");
}

TEST(OutsideText, TheMarkBelongsToOneStreamAndCanBeTakenBack) {
  std::ostringstream terminal;
  std::ostringstream pipe;
  set_shows_terminal(terminal, true);
  // Written after the other stream was marked, so a mark shared between streams would show here as
  // an escape.
  pipe << outside_text{"\a"};
  terminal << outside_text{"\a"};
  // Clearing the mark affects later writes only: the first bell stays as \x07, the second arrives
  // raw.
  set_shows_terminal(terminal, false);
  terminal << outside_text{"\a"};
  EXPECT_EQ(pipe.str(), "\a");
  EXPECT_EQ(terminal.str(), "\\x07\a");
}

}  // namespace
