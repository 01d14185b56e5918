/*
 * Reads the '== table' section of a case and puts the values of one of its rows into the rest of
 * the text. table_row checks the columns and every row, not just the one asked for, and pairs the
 * chosen row's values with the column names. fill_in then takes these placeholders and marks each
 * one it replaces; the marks add up over calls, so they tell after the last text which columns
 * went unused.
 */
#include "tests/e2e/case_table.h"

#include <algorithm>
#include <map>

#include "tests/e2e/case_error.h"
#include "tests/e2e/words.h"

namespace {

// A row's name is part of a CTest test name and of a temporary directory's.
bool is_row_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

void check_columns(const std::vector<std::string>& columns, int line) {
  if (columns.empty()) throw CaseError(line, "'== table' needs one or more column names");
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string& column = columns[i];
    if (!is_identifier(column)) {
      throw CaseError(line, "'" + column + "' is no column name (letters, digits and '_')");
    }
    if (column == "T") {
      throw CaseError(line, "no column may be named T: {T} is the temporary directory");
    }
    // Searches only the names before this one, since a name would always find itself.
    if (std::find(columns.begin(), columns.begin() + static_cast<ptrdiff_t>(i), column) !=
        columns.begin() + static_cast<ptrdiff_t>(i)) {
      throw CaseError(line, "the column '" + column + "' is given twice");
    }
  }
}

}  // namespace

std::vector<Placeholder> table_row(const std::vector<std::string>& columns, int line,
                                   const std::vector<SourceLine>& rows, const std::string& row) {
  check_columns(columns, line);
  std::map<std::string, int> seen;  // row name to its line
  std::vector<std::string> chosen;
  for (const SourceLine& source : rows) {
    if (is_blank(source.text)) continue;
    std::vector<std::string> values = split_words(source.text);
    if (values.size() != columns.size()) {
      throw CaseError(source.number, "a row holds " + std::to_string(columns.size()) +
                                         " values, one for each column, but this one holds " +
                                         std::to_string(values.size()));
    }
    // values[0] exists: check_columns requires a column, and the row has as many values.
    if (!is_row_name(values[0])) {
      throw CaseError(source.number, "'" + values[0] +
                                         "' cannot name a row: a row's first value is letters, "
                                         "digits, '_', '-' and '.'");
    }
    const auto [where, inserted] = seen.emplace(values[0], source.number);
    if (!inserted) {
      throw CaseError(source.number, "the row '" + values[0] + "' is given twice (first at line " +
                                         std::to_string(where->second) + ")");
    }
    // The loop goes on after the match, so later rows are checked too; values is not used again
    // once moved.
    if (values[0] == row) chosen = std::move(values);
  }
  if (seen.empty()) throw CaseError(line, "'== table' has no rows");
  // Every accepted row has a value, so an empty chosen means that no row matched.
  if (chosen.empty()) throw CaseError(line, "the table has no row '" + row + "'");

  std::vector<Placeholder> placeholders;
  for (size_t i = 0; i < columns.size(); ++i) placeholders.push_back({columns[i], chosen[i]});
  return placeholders;
}

std::string fill_in(std::string_view text, std::vector<Placeholder>& placeholders) {
  std::string filled;
  while (true) {
    const size_t open = text.find('{');
    filled += text.substr(0, open);
    if (open == std::string_view::npos) return filled;
    text.remove_prefix(open);
    const size_t close = text.find('}');
    // Without a '}' the name is empty, and the test below keeps the brace as text.
    const std::string_view name = text.substr(1, close == std::string_view::npos ? 0 : close - 1);
    const auto placeholder =
        std::find_if(placeholders.begin(), placeholders.end(),
                     [&](const Placeholder& candidate) { return candidate.name == name; });
    if (close == std::string_view::npos || placeholder == placeholders.end()) {
      // Gives up only the brace, so a placeholder right behind it is still found: in '{{b}}' the
      // name '{b' is unknown, then '{b}' is replaced.
      filled += '{';
      text.remove_prefix(1);
      continue;
    }
    filled += placeholder->value;
    placeholder->used = true;
    text.remove_prefix(close + 1);
  }
}
