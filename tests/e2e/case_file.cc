#include "tests/e2e/case_file.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "tests/e2e/case_table.h"
#include "tests/e2e/escapes.h"
#include "tests/e2e/hex_text.h"
#include "tests/e2e/words.h"

namespace {

// The lines are views into text, which must outlive them. A final line feed opens no further line:
// "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty one, and an empty text gives none.
std::vector<SourceLine> split_lines(std::string_view text) {
  std::vector<SourceLine> lines;
  int number = 1;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back({text.substr(0, end), number++});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The blank matters: "===" and "==run" are ordinary content. A lone "==" counts as a section line
// so that its missing name can be reported.
bool is_section_line(std::string_view line) { return line == "==" || line.starts_with("== "); }

// A path below the temporary directory (or below the snippet folder): relative,
// with no empty, "." or ".." component, so that nothing lands outside it.
void check_relative_path(const std::string& path, int line, bool trailing_slash_allowed) {
  std::string_view rest = path;
  // One slash at most is taken off: "a/" passes where this is allowed, while "a//" still ends in
  // an empty part and is refused.
  if (trailing_slash_allowed && rest.size() > 1 && rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.empty() || rest.starts_with('/')) {
    throw CaseError(line, "'" + path + "': a path here must be relative");
  }
  // A slash at the end leaves an empty rest for one more round, and that empty part is what
  // refuses "a/".
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") {
      throw CaseError(line, "'" + path + "': a path may not have empty, '.' or '..' parts");
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
}

// The words of a section line after its name, as written.
std::string rest_after(std::string_view after, const std::string& name) {
  // name is the first word of after, so the first match is the section's name even if the word
  // comes again later. Blanks inside the rest stay as written.
  return std::string(trim(after.substr(after.find(name) + name.size())));
}

// noeol drops the line feed after a text's last line; escaped sends each line through
// decode_escapes.
struct Modifiers {
  bool noeol = false;
  bool escaped = false;
};

class Parser {
 public:
  Parser(const CaseSources& sources, const std::optional<std::string>& row)
      : sources_(sources), row_(row) {}

  Case parse(std::string_view text) {
    std::vector<SourceLine> lines = split_lines(text);
    for (const SourceLine& line : lines) {
      if (line.text.find('\r') != std::string_view::npos) {
        throw CaseError(line.number,
                        "a carriage return in the case file (save it with line feeds only; write "
                        "an expected \\r in an escaped section)");
      }
    }

    size_t index = 0;
    for (; index < lines.size() && !is_section_line(lines[index].text); ++index) {
      const std::string_view line = lines[index].text;
      if (line.starts_with('#')) {
        std::string_view comment = line.substr(1);
        if (comment.starts_with(' ')) comment.remove_prefix(1);
        case_.description.emplace_back(comment);
      } else if (!is_blank(line)) {
        throw CaseError(lines[index].number,
                        "before the first section only '#' comment lines may stand");
      }
    }
    if (std::all_of(case_.description.begin(), case_.description.end(),
                    [](const std::string& comment) { return is_blank(comment); })) {
      throw CaseError(1, "a case begins with a '#' comment line saying what it shows");
    }
    if (index == lines.size()) throw CaseError(1, "the case has no sections");
    if (section_name(lines[index].text) == "table") {
      index = fill_in_row(lines, index);
      if (index == lines.size()) throw CaseError(1, "the case has no sections after its table");
    } else if (row_) {
      throw CaseError(1, "the case has no '== table' to take the row '" + *row_ + "' from");
    }

    // A Linux-only mark before the first run marks every run.
    std::string linux_only;
    if (section_name(lines[index].text) == "linux-only") {
      const SourceLine header = lines[index++];
      linux_only = linux_only_reason(header, section_content(lines, index));
      if (index == lines.size()) throw CaseError(header.number, "the case has no run to mark");
    }

    case_.runs.emplace_back();
    case_.runs.back().line = lines[index].number;
    while (index < lines.size()) {
      const SourceLine header = lines[index++];
      section(header, section_content(lines, index));
    }
    if (!linux_only.empty()) {
      for (CaseRun& run : case_.runs) run.linux_only = linux_only;
    }
    return std::move(case_);
  }

 private:
  static std::string_view after_equals(std::string_view header) {
    // Skips "== ". The min is for a lone "==", where substr(3) on two characters would throw
    // std::out_of_range.
    return header.substr(std::min<size_t>(3, header.size()));
  }

  static std::string section_name(std::string_view header) {
    const std::vector<std::string> words = split_words(after_equals(header));
    return words.empty() ? "" : words[0];
  }

  // The lines from lines[index] up to the next section's header, at which
  // index then stands.
  static std::vector<SourceLine> section_content(const std::vector<SourceLine>& lines,
                                                 size_t& index) {
    const size_t first = index;
    while (index < lines.size() && !is_section_line(lines[index].text)) ++index;
    return {lines.begin() + static_cast<ptrdiff_t>(first),
            lines.begin() + static_cast<ptrdiff_t>(index)};
  }

  // Reads the table that starts at lines[index] and fills the chosen row's
  // values into the comments and every line after the table, as if they had
  // been written there. Returns the index of the first section after it.
  size_t fill_in_row(std::vector<SourceLine>& lines, size_t index) {
    const SourceLine header = lines[index++];
    const std::vector<SourceLine> rows = section_content(lines, index);
    if (!row_) {
      throw CaseError(header.number,
                      "the case is a table: the runner's --row names the row to run (CTest runs "
                      "each row as a test of its own)");
    }
    const std::vector<std::string> words = split_words(after_equals(header.text));
    std::vector<Placeholder> placeholders =
        table_row({words.begin() + 1, words.end()}, header.number, rows, *row_);

    for (std::string& comment : case_.description) comment = fill_in(comment, placeholders);
    filled_.reserve(lines.size() - index);  // the lines keep pointing into it
    for (size_t i = index; i < lines.size(); ++i) {
      lines[i].text = filled_.emplace_back(fill_in(lines[i].text, placeholders));
    }
    // The first column names the row's test, so it need not stand anywhere.
    for (const Placeholder& placeholder : placeholders) {
      if (!placeholder.used && &placeholder != &placeholders.front()) {
        throw CaseError(header.number, "the column '" + placeholder.name +
                                           "' is used nowhere: write {" + placeholder.name +
                                           "} where its value goes");
      }
    }
    return index;
  }

  // "== linux-only REASON": why a run cannot run elsewhere, said beside it.
  static std::string linux_only_reason(const SourceLine& header,
                                       const std::vector<SourceLine>& content) {
    const std::string reason = rest_after(after_equals(header.text), "linux-only");
    if (reason.empty()) {
      throw CaseError(header.number, "'== linux-only' needs the reason the run needs Linux");
    }
    require_no_content(content, "linux-only");
    return reason;
  }

  void section(const SourceLine& header, const std::vector<SourceLine>& content) {
    const std::string_view after = after_equals(header.text);
    const std::vector<std::string> words = split_words(after);
    if (words.empty()) throw CaseError(header.number, "a section line '== NAME' needs a name");
    const std::string& name = words[0];
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    const int line = header.number;

    if (name == "table") {
      throw CaseError(line, "'== table' can only be the first section of a case");
    } else if (name == "run") {
      require_no_content(content, name);
      if (sections_seen_ > 0) {
        case_.runs.emplace_back();
        singles_.clear();
        file_paths_.clear();
        expected_paths_.clear();
      }
      run().line = line;
      run().label = rest_after(after, name);
    } else if (name == "args") {
      single(name, line);
      const Modifiers modifiers = parse_modifiers(arguments, 0, line, false);
      for (const SourceLine& argument : content) {
        run().args.push_back(modifiers.escaped ? decode(argument) : std::string(argument.text));
      }
    } else if (name == "stdin") {
      single(name, line);
      run().input = text(content, parse_modifiers(arguments, 0, line, true), line);
    } else if (name == "env") {
      single(name, line);
      environment(content, parse_modifiers(arguments, 0, line, false).escaped);
    } else if (name == "clock") {
      single(name, line);
      std::string time;
      for (const std::string& word : arguments) time += (time.empty() ? "" : " ") + word;
      if (arguments.size() != 2 || !is_clock_time(time)) {
        throw CaseError(line, "'== clock' takes a UTC time 'YYYY-MM-DD HH:MM:SS'");
      }
      require_no_content(content, name);
      run().clock = time;
    } else if (name == "linux-only") {
      single(name, line);
      run().linux_only = linux_only_reason(header, content);
    } else if (name == "terminal") {
      single(name, line);
      terminal(arguments, line);
      require_no_content(content, name);
    } else if (name == "file" || name == "hexfile") {
      const std::string path = path_argument(arguments, line, name);
      if (!file_paths_.insert(path).second) {
        throw CaseError(line, "'" + path + "' is already created in this run");
      }
      const bool from_repository = name == "file" && arguments.size() > 1 && arguments[1] == "from";
      std::string bytes = from_repository ? repository_file(arguments, content, line)
                                          : file_bytes(name == "hexfile", arguments, content, line);
      run().files.push_back({path, std::move(bytes), line});
    } else if (name == "stdout" || name == "stderr") {
      single(name, line);
      Expected& expected = name == "stdout" ? run().stdout_text : run().stderr_text;
      expected = {text(content, parse_modifiers(arguments, 0, line, true), line), line};
    } else if (name == "exit") {
      single(name, line);
      run().exit_status = exit_status(arguments, line);
      require_no_content(content, name);
    } else if (name == "expect-file" || name == "expect-hexfile") {
      const std::string path = path_argument(arguments, line, name);
      if (!expected_paths_.insert(path).second) {
        throw CaseError(line, "'" + path + "' is already expected in this run");
      }
      const bool hex = name == "expect-hexfile";
      (hex ? run().expected_hexfiles : run().expected_files)
          .push_back({path, file_bytes(hex, arguments, content, line), line});
    } else if (name == "expect-absent") {
      if (arguments.empty()) throw CaseError(line, "'== expect-absent' needs one or more paths");
      for (const std::string& path : arguments) {
        check_relative_path(path, line, false);
        run().expected_absent.push_back(path);
      }
      require_no_content(content, name);
    } else if (name == "expect-dir-only") {
      dir_listing(arguments, content, line);
    } else if (name == "witness") {
      const std::string command = rest_after(after, name);
      if (command.empty()) throw CaseError(line, "'== witness' needs a command");
      Witness witness{command, {}, line};
      for (const SourceLine& expected : content) {
        if (!is_blank(expected.text)) witness.lines.emplace_back(trim(expected.text));
      }
      run().witnesses.push_back(std::move(witness));
    } else {
      throw CaseError(line,
                      "unknown section '" + name +
                          "' (known: table linux-only run args stdin env clock terminal file "
                          "hexfile stdout stderr exit expect-file expect-hexfile expect-absent "
                          "expect-dir-only witness)");
    }
    ++sections_seen_;
  }

  // parse adds a run before its first call of section, so back() has one to return.
  CaseRun& run() { return case_.runs.back(); }

  // "== terminal stdout stderr": the streams that get a pseudo-terminal.
  void terminal(const std::vector<std::string>& streams, int line) {
    if (streams.empty()) throw CaseError(line, "'== terminal' needs stdout, stderr or both");
    for (const std::string& stream : streams) {
      // Points into the current run. As single has refused a second terminal section, a flag
      // already set can only mean that this line names the stream twice.
      bool* flag = stream == "stdout"   ? &run().stdout_terminal
                   : stream == "stderr" ? &run().stderr_terminal
                                        : nullptr;
      if (flag == nullptr) {
        throw CaseError(line, "'" + stream + "' is no stream of '== terminal' (stdout, stderr)");
      }
      if (*flag) throw CaseError(line, "'" + stream + "' is given twice");
      *flag = true;
    }
  }

  // A section that a run may have once.
  void single(const std::string& name, int line) {
    // emplace leaves an existing entry as it is, so where->second is still the line of the first
    // section.
    const auto [where, inserted] = singles_.emplace(name, line);
    if (!inserted) {
      throw CaseError(line, "a second '== " + name + "' in this run (the first is at line " +
                                std::to_string(where->second) + ")");
    }
  }

  // Blank lines pass, so an empty line may set the section off from the next.
  static void require_no_content(const std::vector<SourceLine>& content, const std::string& name) {
    for (const SourceLine& line : content) {
      if (!is_blank(line.text)) {
        throw CaseError(line.number, "'== " + name + "' has no content, but this line follows it");
      }
    }
  }

  // from is 0 for sections without a path and 1 where words[0] is the path. A modifier not allowed
  // here leaves flag null and so gets the same error as an unknown word.
  static Modifiers parse_modifiers(const std::vector<std::string>& words, size_t from, int line,
                                   bool noeol_allowed, bool escaped_allowed = true) {
    Modifiers modifiers;
    for (size_t i = from; i < words.size(); ++i) {
      bool* flag = nullptr;
      if (words[i] == "noeol" && noeol_allowed) flag = &modifiers.noeol;
      if (words[i] == "escaped" && escaped_allowed) flag = &modifiers.escaped;
      if (flag == nullptr) {
        throw CaseError(line, "'" + words[i] + "' is no modifier of this section");
      }
      if (*flag) throw CaseError(line, "'" + words[i] + "' is given twice");
      *flag = true;
    }
    return modifiers;
  }

  static std::string path_argument(const std::vector<std::string>& words, int line,
                                   const std::string& name) {
    if (words.empty()) throw CaseError(line, "'== " + name + "' needs a path");
    check_relative_path(words[0], line, false);
    return words[0];
  }

  static std::string decode(const SourceLine& line) {
    // decode_escapes does not get the line number, so its error is thrown again as a CaseError
    // that carries it.
    try {
      return decode_escapes(line.text);
    } catch (const std::invalid_argument& error) {
      throw CaseError(line.number, error.what());
    }
  }

  std::string file_bytes(bool hex, const std::vector<std::string>& words,
                         const std::vector<SourceLine>& content, int line) {
    if (!hex) return text(content, parse_modifiers(words, 1, line, true), line);
    // Hex content takes no modifiers: its bytes are joined with nothing between the lines, so
    // there is no line feed to drop.
    parse_modifiers(words, 1, line, false, false);
    std::string bytes;
    for (const SourceLine& hex_line : content) {
      try {
        bytes += parse_hex_line(hex_line.text);
      } catch (const std::invalid_argument& error) {
        throw CaseError(hex_line.number, error.what());
      }
    }
    return bytes;
  }

  // The bytes of "== file PATH from SOURCE": the repository's file SOURCE,
  // as it is.
  std::string repository_file(const std::vector<std::string>& words,
                              const std::vector<SourceLine>& content, int line) {
    // The words are PATH, "from" and SOURCE. A fourth one, such as noeol, is refused because the
    // file's bytes are taken unchanged.
    if (words.size() != 3) {
      throw CaseError(line,
                      "'== file PATH from SOURCE' takes one repository path and no modifiers");
    }
    const std::string& source = words[2];
    check_relative_path(source, line, false);
    require_no_content(content, "file PATH from SOURCE");
    // An empty std::function tests false; calling it would throw std::bad_function_call instead of
    // an error with a line.
    if (!sources_.repository) {
      throw CaseError(line, "'from " + source + "' needs the runner's --source directory");
    }
    std::optional<std::string> bytes = sources_.repository(source);
    if (!bytes) throw CaseError(line, "no file '" + source + "' in the source directory");
    return std::move(*bytes);
  }

  // The bytes of a text section: each line with a line feed after it, an
  // "@include NAME" line replaced by the snippet's bytes.
  std::string text(const std::vector<SourceLine>& content, const Modifiers& modifiers, int line) {
    // The lines "a" and "@repeat 2 b" give "a\nb\nb\n", and with noeol "a\nb\nb". A section
    // without lines gives no bytes.
    std::string bytes;
    bool ends_with_include = false;
    for (const SourceLine& source : content) {
      std::string_view body = source.text;
      // Set anew for each line, so after the loop it speaks of the last line only.
      ends_with_include = false;
      long count = 1;
      // Tested before the plain '@' below, which would take the line for a directive. "@@include
      // x" is written as "@include x".
      if (body.starts_with("@@")) {
        body.remove_prefix(1);
      } else if (is_directive(body, "@repeat")) {
        // Also cuts body down to the text to repeat. That text is not looked at for directives
        // again: "@repeat 2 @include x" writes "@include x" twice.
        count = repeat_count(source, body);
      } else if (body.starts_with('@')) {
        bytes += snippet(source);
        ends_with_include = true;
        continue;
      }
      // Decoded before the line feed is added and once for all repeats; the line's own number goes
      // along for the error.
      const std::string written =
          (modifiers.escaped ? decode({body, source.number}) : std::string(body)) + '\n';
      for (long i = 0; i < count; ++i) bytes += written;
    }
    if (modifiers.noeol) {
      // Without this bytes would be empty, and pop_back on an empty string is undefined.
      if (content.empty()) throw CaseError(line, "'noeol' on a section without lines");
      if (ends_with_include) {
        throw CaseError(content.back().number,
                        "'noeol' cannot apply to an @include line: the snippet's bytes decide");
      }
      // The last line was no include, so the byte taken off is the line feed written after it.
      bytes.pop_back();
    }
    return bytes;
  }

  // Whether body is the directive word alone or followed by a blank.
  static bool is_directive(std::string_view body, std::string_view word) {
    // "@repeated" is not "@repeat": the word must end there. The size is compared first, so the
    // index stays inside body.
    return body.starts_with(word) &&
           (body.size() == word.size() || body[word.size()] == ' ' || body[word.size()] == '\t');
  }

  // "@repeat COUNT LINE": how often LINE stands, with body cut down to LINE,
  // which is all after the one blank that follows COUNT (none: an empty line).
  static long repeat_count(const SourceLine& source, std::string_view& body) {
    constexpr long kMost = 100'000;
    constexpr std::string_view kPrefix = "@repeat ";
    // "@repeat" alone or followed by a tab passes is_directive but lacks this prefix; rest is then
    // empty and the count is refused below.
    const std::string_view rest = body.starts_with(kPrefix) ? body.substr(kPrefix.size()) : "";
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view count = rest.substr(0, end);
    // The length and digit tests come before stol, which therefore sees at most 999999 and cannot
    // throw. "0" and "007" fail on the leading zero.
    if (count.empty() || count.size() > 6 || count[0] == '0' ||
        count.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stol(std::string(count)) > kMost) {
      throw CaseError(source.number,
                      "'@repeat COUNT LINE' writes LINE COUNT times, COUNT from 1 to " +
                          std::to_string(kMost) + ", one blank before LINE");
    }
    // Changes the caller's view. For "3  x" the line is " x", as only one blank is skipped; "3"
    // and "3 " both repeat an empty line.
    body = end == rest.size() ? "" : rest.substr(end + 1);
    return std::stol(std::string(count));
  }

  std::string snippet(const SourceLine& source) {
    const std::string_view body = source.text;
    if (!is_directive(body, "@include")) {
      throw CaseError(source.number,
                      "a line beginning with '@' is '@include NAME' or '@repeat COUNT LINE'; "
                      "write '@@' for a literal '@'");
    }
    // 8 is the length of "@include", which is_directive has found at the start.
    const std::string name(trim(body.substr(8)));
    if (name.empty()) throw CaseError(source.number, "'@include' needs a snippet name");
    check_relative_path(name, source.number, false);
    // The snippet's bytes go in as loaded: they are not decoded in an escaped section, and '@'
    // lines inside them are not followed.
    std::optional<std::string> bytes = sources_.snippets(name);
    if (!bytes) throw CaseError(source.number, "no snippet named '" + name + "'");
    return std::move(*bytes);
  }

  // A value of an escaped section is decoded, so that it can hold any byte.
  void environment(const std::vector<SourceLine>& content, bool escaped) {
    std::map<std::string, int> seen;
    for (const SourceLine& source : content) {
      if (is_blank(source.text)) continue;
      EnvChange change;
      if (source.text.starts_with('-')) {
        change.name = source.text.substr(1);
      } else {
        const size_t equals = source.text.find('=');
        if (equals == std::string_view::npos) {
          throw CaseError(source.number, "an '== env' line is NAME=value, NAME= or -NAME");
        }
        change.name = source.text.substr(0, equals);
        const SourceLine value{source.text.substr(equals + 1), source.number};
        change.value = escaped ? decode(value) : std::string(value.text);
      }
      if (!is_identifier(change.name)) {
        throw CaseError(source.number, "'" + change.name + "' is no environment variable name");
      }
      if (!seen.emplace(change.name, source.number).second) {
        throw CaseError(source.number, change.name + " is changed twice in this run");
      }
      run().env.push_back(std::move(change));
    }
  }

  static int exit_status(const std::vector<std::string>& words, int line) {
    // Three characters at most keep stoi in range, and a sign fails the digit test, so "-1" is
    // refused, as is "256" below.
    const bool number =
        words.size() == 1 && !words[0].empty() && words[0].size() <= 3 &&
        std::all_of(words[0].begin(), words[0].end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number || std::stoi(words[0]) > 255) {
      throw CaseError(line, "'== exit' takes one status from 0 to 255 (a program's -1 is 255)");
    }
    return std::stoi(words[0]);
  }

  void dir_listing(const std::vector<std::string>& words, const std::vector<SourceLine>& content,
                   int line) {
    if (words.size() != 1) throw CaseError(line, "'== expect-dir-only' takes one directory");
    // "." names the temporary directory itself; it is let through here because check_relative_path
    // would refuse it.
    if (words[0] != ".") check_relative_path(words[0], line, false);
    DirListing listing{words[0], {}, line};
    for (const SourceLine& source : content) {
      if (is_blank(source.text)) continue;
      const std::string entry(trim(source.text));
      // A trailing slash is allowed for the entries, as "name/" stands for an empty directory.
      check_relative_path(entry, source.number, true);
      listing.entries.push_back(entry);
    }
    // DirListing promises sorted entries, and adjacent_find compares neighbours only, so it finds
    // duplicates only once they are sorted.
    std::sort(listing.entries.begin(), listing.entries.end());
    const auto twice = std::adjacent_find(listing.entries.begin(), listing.entries.end());
    if (twice != listing.entries.end()) throw CaseError(line, "'" + *twice + "' is listed twice");
    run().expected_dirs.push_back(std::move(listing));
  }

  // References, so the sources and the row must outlive the Parser; in parse_case they do, as it
  // lives for one expression.
  const CaseSources& sources_;
  const std::optional<std::string>& row_;
  std::vector<std::string> filled_;  // the text of the lines a row is filled into
  Case case_;
  // Counts over the whole case and is not reset by a new run; it tells whether "== run" comes
  // first.
  int sections_seen_ = 0;
  std::map<std::string, int> singles_;  // section name to its line, in this run
  std::set<std::string> file_paths_;
  std::set<std::string> expected_paths_;
};

}  // namespace

Case parse_case(std::string_view text, const CaseSources& sources,
                const std::optional<std::string>& row) {
  // The Case owns its strings, so text may go once this returns.
  return Parser(sources, row).parse(text);
}

bool is_clock_time(std::string_view text) {
  // 'd' stands for a digit, other characters for themselves. The equal size, checked first, keeps
  // text[i] in range.
  constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  // Used only after the shape has matched, so stoi gets nothing but digits.
  auto number = [&](size_t from, size_t length) {
    return std::stoi(std::string(text.substr(from, length)));
  };
  // These types accept values that make no date, and ok() tells: 2023-02-29 fits the shape but is
  // refused, 2024-02-29 passes. The time is checked by hand below, and a second of 60 is refused.
  const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                         std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  return date.ok() && number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
}

std::string expand_temp_dir(std::string_view text, std::string_view temp_dir) {
  std::string expanded;
  while (true) {
    // The search goes on behind the replaced mark and never looks at what was put in, so a "{T}"
    // inside temp_dir stays and cannot loop. With "/x", "{T}/a {T}" becomes "/x/a /x".
    const size_t at = text.find("{T}");
    expanded += text.substr(0, at);
    if (at == std::string_view::npos) return expanded;
    expanded += temp_dir;
    text.remove_prefix(at + 3);
  }
}
