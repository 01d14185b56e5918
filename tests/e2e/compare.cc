/*
 * Turns two differing outputs into a readable account, by lines for text and by rows of 16 for
 * bytes. For text, the inputs are split into lines, aligned into a list of keep, remove and add
 * steps, and the steps near a change are printed as hunks. The lines are views into the caller's
 * text, so they stay valid just as long as that text does. Both comparisons cap what they print
 * and end with a count of what was left out.
 */
#include "tests/e2e/compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/e2e/escapes.h"
#include "tests/e2e/hex_text.h"

namespace {

struct Line {
  std::string_view body;  // without its line feed
  bool line_feed;

  // The line feed takes part in equality, so "last" with and without one counts as a changed line.
  bool operator==(const Line&) const = default;
};

// A final line feed closes its line and starts no new one: "a\n" gives one line, "a\nb" gives two
// with the second marked as unended, and empty text gives none.
std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back({text, false});
      break;
    }
    lines.push_back({text.substr(0, end), true});
    text.remove_prefix(end + 1);
  }
  return lines;
}

enum class Edit { keep, remove, add };

// A step that removes or adds still carries the position reached on the other side, for the hunk
// header. That index may equal the number of lines there, so it must not be used as a subscript.
struct Step {
  Edit edit;
  size_t expected;  // index of the expected line kept or removed
  size_t actual;    // index of the actual line kept or added
};

// Beyond this many cells the middle is shown as removed and then added rather
// than aligned; outputs of that size differ beyond reading anyway.
constexpr size_t kMaxAlignmentCells = size_t{4} << 20;

// The edit steps that turn expected into actual with the fewest removals and
// additions (longest common subsequence), common ends kept outside the table.
std::vector<Step> edit_steps(const std::vector<Line>& expected, const std::vector<Line>& actual) {
  size_t prefix = 0;
  while (prefix < expected.size() && prefix < actual.size() && expected[prefix] == actual[prefix]) {
    ++prefix;
  }
  size_t suffix = 0;
  // Measuring against what the prefix left over keeps a line from being counted at both ends. For
  // "a" against "a", "a" the prefix takes one line, the suffix none, and one line is left to add.
  while (suffix < expected.size() - prefix && suffix < actual.size() - prefix &&
         expected[expected.size() - 1 - suffix] == actual[actual.size() - 1 - suffix]) {
    ++suffix;
  }
  const size_t n = expected.size() - prefix - suffix;
  const size_t m = actual.size() - prefix - suffix;

  std::vector<Step> steps;
  for (size_t i = 0; i < prefix; ++i) steps.push_back({Edit::keep, i, i});

  // Two middles of 2047 lines each just fit, as 2048 * 2048 is 4194304 cells; 2048 lines each do
  // not.
  if ((n + 1) * (m + 1) <= kMaxAlignmentCells) {
    // common[i][j]: the longest common subsequence of the middles from i and j on.
    std::vector<uint32_t> common((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return common[i * (m + 1) + j]; };
    // Filled from the end backwards because each cell needs its right, lower and diagonal
    // neighbours. The extra row and column stay zero and serve as the empty remainder at the
    // edges.
    for (size_t i = n; i-- > 0;) {
      for (size_t j = m; j-- > 0;) {
        at(i, j) = expected[prefix + i] == actual[prefix + j]
                       ? at(i + 1, j + 1) + 1
                       : std::max(at(i + 1, j), at(i, j + 1));
      }
    }
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && expected[prefix + i] == actual[prefix + j]) {
        steps.push_back({Edit::keep, prefix + i++, prefix + j++});
      } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
        steps.push_back({Edit::remove, prefix + i++, prefix + j});
      } else {
        steps.push_back({Edit::add, prefix + i, prefix + j++});
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i) steps.push_back({Edit::remove, prefix + i, prefix});
    for (size_t j = 0; j < m; ++j) steps.push_back({Edit::add, prefix + n, prefix + j});
  }

  for (size_t k = 0; k < suffix; ++k) {
    steps.push_back({Edit::keep, prefix + n + k, prefix + m + k});
  }
  return steps;
}

std::string render(char mark, const Line& line) {
  std::string text{mark, ' '};
  text += visible(line.body);
  text += line.line_feed ? "$\n" : "   (no line feed at the end)\n";
  return text;
}

std::string count_lines(size_t count) {
  return std::to_string(count) + (count == 1 ? " line" : " lines");
}

constexpr size_t kContext = 3;
constexpr size_t kMaxShownLines = 200;

}  // namespace

std::optional<std::string> compare_text(std::string_view expected_text,
                                        std::string_view actual_text) {
  if (expected_text == actual_text) return std::nullopt;
  const std::vector<Line> expected = split_lines(expected_text);
  const std::vector<Line> actual = split_lines(actual_text);
  const std::vector<Step> steps = edit_steps(expected, actual);

  std::string report = "expected " + count_lines(expected.size()) + ", got " +
                       count_lines(actual.size()) +
                       " (- expected, + actual; $ marks a line feed):\n";

  // A step is shown when it is a change or within kContext steps of one.
  std::vector<bool> shown(steps.size(), false);
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k].edit == Edit::keep) continue;
    const size_t from = k >= kContext ? k - kContext : 0;
    const size_t to = std::min(steps.size(), k + kContext + 1);
    std::fill(shown.begin() + static_cast<ptrdiff_t>(from),
              shown.begin() + static_cast<ptrdiff_t>(to), true);
  }

  size_t printed = 0;
  size_t omitted = 0;
  for (size_t k = 0; k < steps.size(); ++k) {
    if (!shown[k]) continue;
    if (printed >= kMaxShownLines) {
      ++omitted;
      continue;
    }
    if (k == 0 || !shown[k - 1]) {
      report += "@@ expected line " + std::to_string(steps[k].expected + 1) + ", actual line " +
                std::to_string(steps[k].actual + 1) + " @@\n";
    }
    const Step& step = steps[k];
    switch (step.edit) {
      case Edit::keep:
        report += render(' ', expected[step.expected]);
        break;
      case Edit::remove:
        report += render('-', expected[step.expected]);
        break;
      case Edit::add:
        report += render('+', actual[step.actual]);
        break;
    }
    ++printed;
  }
  if (omitted > 0) report += "... and " + count_lines(omitted) + " more of the diff\n";
  return report;
}

std::optional<std::string> compare_bytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return std::nullopt;
  // The search stops at the shorter length. When one string is the start of the other, that length
  // itself is the first difference: 18 bytes against 16 give offset 16.
  const size_t common = std::min(expected.size(), actual.size());
  const size_t first = static_cast<size_t>(
      std::mismatch(expected.begin(), expected.begin() + common, actual.begin()).first -
      expected.begin());
  // With a 64-bit size_t the longest text takes 42 bytes: 16 hex and 20 decimal digits, five other
  // characters and the closing null.
  char offset[48];
  std::snprintf(offset, sizeof offset, "0x%zx (%zu)", first, first);
  std::string report = "expected " + std::to_string(expected.size()) + " bytes, got " +
                       std::to_string(actual.size()) + " bytes; first difference at offset " +
                       offset + " (- expected, + actual):\n";

  constexpr size_t kRow = 16;
  constexpr size_t kMaxShownRows = 16;
  const size_t longest = std::max(expected.size(), actual.size());
  size_t shown = 0;
  size_t omitted = 0;
  // Rounds down to the start of the row, so offset 33 begins at 32; the rows before it are equal.
  for (size_t row = first / kRow * kRow; row < longest; row += kRow) {
    // substr throws when it starts past the end, so a row beyond the shorter string is taken as
    // empty instead. Such a row gets no line for that side below.
    const std::string_view expected_row =
        row < expected.size() ? expected.substr(row, kRow) : std::string_view{};
    const std::string_view actual_row =
        row < actual.size() ? actual.substr(row, kRow) : std::string_view{};
    if (expected_row == actual_row) continue;
    if (shown == kMaxShownRows) {
      ++omitted;
      continue;
    }
    if (row < expected.size()) report += "- " + hex_row(row, expected_row) + "\n";
    if (row < actual.size()) report += "+ " + hex_row(row, actual_row) + "\n";
    ++shown;
  }
  if (omitted > 0) report += "... and " + std::to_string(omitted) + " more differing rows\n";
  return report;
}
