// The DIAGNOSTICS section of the manual page against the truth: each message
// it lists must appear, in the stream it names, in the expected output of an
// end-to-end case (or, where a case cannot show it, in the file its comment
// names).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path source = CARDSTAMP_SOURCE_DIR;

std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words of a macro line after its name: blank-separated, or quoted.
std::vector<std::string> macro_arguments(const std::string& line) {
  std::vector<std::string> arguments;
  size_t at = line.find(' ');
  while (at != std::string::npos && at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at == line.size()) break;
    const bool quoted = line[at] == '"';
    const size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
    const size_t stop = end == std::string::npos ? line.size() : end;
    arguments.push_back(line.substr(at + (quoted ? 1 : 0), stop - at - (quoted ? 1 : 0)));
    at = quoted && end != std::string::npos ? end + 1 : stop;
  }
  return arguments;
}

// The text troff prints for the few escapes a message uses.
std::string unescape_troff(std::string text) {
  for (const auto& [escape, plain] : std::vector<std::pair<std::string, std::string>>{
           {"\\-", "-"}, {"\\&", ""}, {"\\(aq", "'"}, {"\\e", "\\"}}) {
    for (size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
      text.replace(at, escape.size(), plain);
      at += plain.size();
    }
  }
  return text;
}

std::string regex_literal(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

struct Diagnostic {
  int line;            // in the manual page
  std::string stream;  // "stdout" or "stderr"
  std::string shown;   // the message with its placeholders, for the report
  std::regex pattern;
  std::optional<std::string> checked_in;
};

// A message macro: .B is one text, its words joined by blanks; .BR, .BI and
// .IB alternate their fonts without a blank between, and the italic parts
// are placeholders that match anything.
std::optional<Diagnostic> diagnostic_of(const std::string& line) {
  const std::string macro = line.substr(0, line.find(' '));
  if (macro != ".B" && macro != ".BR" && macro != ".BI" && macro != ".IB") return std::nullopt;
  std::vector<std::string> arguments = macro_arguments(line);
  if (macro == ".B") {
    std::string joined;
    for (const std::string& word : arguments) joined += (joined.empty() ? "" : " ") + word;
    arguments = {joined};
  }
  std::string pattern;
  std::string shown;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const bool placeholder = (macro == ".BI" && i % 2 == 1) || (macro == ".IB" && i % 2 == 0);
    const std::string text = unescape_troff(arguments[i]);
    pattern += placeholder ? ".*" : regex_literal(text);
    shown += placeholder ? "<" + text + ">" : text;
  }
  return Diagnostic{0, "", shown, std::regex(pattern), std::nullopt};
}

std::vector<Diagnostic> listed_diagnostics() {
  const std::vector<std::string> page = lines_of(source / "man/cardstamp.1");
  std::vector<Diagnostic> listed;
  bool inside = false;
  std::string stream;
  std::optional<std::string> checked_in;
  for (size_t i = 0; i < page.size(); ++i) {
    const std::string& line = page[i];
    if (line.starts_with(".SH ")) inside = line == ".SH DIAGNOSTICS";
    if (!inside) continue;
    if (line.starts_with(".SS ")) {
      stream = line.find("output") != std::string::npos  ? "stdout"
               : line.find("error") != std::string::npos ? "stderr"
                                                         : "";
    } else if (line.starts_with(".\\\" checked in ")) {
      checked_in = line.substr(std::string(".\\\" checked in ").size());
    } else if ((line == ".TP" || line == ".TQ") && i + 1 < page.size()) {
      std::optional<Diagnostic> diagnostic = diagnostic_of(page[i + 1]);
      EXPECT_TRUE(diagnostic) << "man page line " << i + 2 << ": no message macro";
      EXPECT_FALSE(stream.empty()) << "man page line " << i + 2 << ": no stream";
      if (!diagnostic) continue;
      diagnostic->line = static_cast<int>(i + 2);
      diagnostic->stream = stream;
      diagnostic->checked_in = checked_in;
      checked_in.reset();
      listed.push_back(std::move(*diagnostic));
    }
  }
  return listed;
}

// The text of an escaped section line as the program prints it.
std::string unescape_case(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 't')
      plain += '\t';
    else if (next == 'r')
      plain += '\r';
    else if (next == 'n')
      plain += '\n';
    else if (next == 'x' && i + 2 < text.size()) {
      plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      plain += next;
    }
  }
  return plain;
}

// Every line the cases expect on standard output and standard error, their
// snippets included.
std::map<std::string, std::vector<std::string>> expected_lines() {
  std::map<std::string, std::vector<std::string>> streams;
  const fs::path cases = source / "tests/e2e/cases";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cases)) {
    if (entry.path().extension() != ".case") continue;
    std::string stream;
    bool escaped = false;
    for (const std::string& line : lines_of(entry.path())) {
      if (line.starts_with("== ") || line == "==") {
        const std::vector<std::string> words = macro_arguments(line);
        stream = !words.empty() && (words[0] == "stdout" || words[0] == "stderr") ? words[0] : "";
        escaped = line.find(" escaped") != std::string::npos;
        continue;
      }
      if (stream.empty()) continue;
      std::vector<std::string>& lines = streams[stream];
      if (line.starts_with("@include ")) {
        const std::vector<std::string> snippet =
            lines_of(source / "tests/e2e/snippets" / line.substr(9));
        lines.insert(lines.end(), snippet.begin(), snippet.end());
      } else {
        const std::string text = line.starts_with("@@") ? line.substr(1) : line;
        lines.push_back(escaped ? unescape_case(text) : text);
      }
    }
  }
  return streams;
}

bool any_line_shows(const std::vector<std::string>& lines, const std::regex& pattern) {
  for (const std::string& line : lines) {
    if (std::regex_search(line, pattern)) return true;
  }
  return false;
}

TEST(ManPageDiagnostics, EachMessageIsShownInItsStream) {
  const std::vector<Diagnostic> listed = listed_diagnostics();
  const auto streams = expected_lines();
  ASSERT_FALSE(streams.at("stdout").empty());
  ASSERT_FALSE(streams.at("stderr").empty());
  std::map<std::string, int> per_stream;
  for (const Diagnostic& diagnostic : listed) {
    ++per_stream[diagnostic.stream];
    const std::vector<std::string> lines = diagnostic.checked_in
                                               ? lines_of(source / *diagnostic.checked_in)
                                               : streams.at(diagnostic.stream);
    EXPECT_TRUE(any_line_shows(lines, diagnostic.pattern))
        << "man page line " << diagnostic.line << ": \"" << diagnostic.shown
        << "\" appears in no expected " << diagnostic.stream << " of the cases"
        << (diagnostic.checked_in ? " (looked in " + *diagnostic.checked_in + ")" : "");
  }
  // A page the parser no longer understands must not pass for an empty list.
  EXPECT_GT(per_stream["stdout"], 0);
  EXPECT_GT(per_stream["stderr"], 0);
}

}  // namespace
