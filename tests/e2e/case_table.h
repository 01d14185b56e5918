// A case run over a table of values: its first section "== table COLUMN..."
// holds one row a line, and "{COLUMN}" in the rest of the case stands for the
// value of the row being run. The first value of a row names it.
#ifndef CARDSTAMP_TESTS_E2E_CASE_TABLE_H
#define CARDSTAMP_TESTS_E2E_CASE_TABLE_H

#include <string>
#include <string_view>
#include <vector>

// A line of a case file and its 1-based number.
struct SourceLine {
  std::string_view text;
  int number;
};

// A column's placeholder "{NAME}" and the chosen row's value for it.
struct Placeholder {
  std::string name;
  std::string value;
  bool used = false;
};

// The placeholders of the row named row in the table whose section line
// (at line) names columns and whose content is rows. Throws CaseError when
// the table is malformed or has no such row.
std::vector<Placeholder> table_row(const std::vector<std::string>& columns, int line,
                                   const std::vector<SourceLine>& rows, const std::string& row);

// text with every "{NAME}" of a placeholder replaced by its value, which is
// not searched again; marks the placeholders it replaced as used.
std::string fill_in(std::string_view text, std::vector<Placeholder>& placeholders);

#endif
