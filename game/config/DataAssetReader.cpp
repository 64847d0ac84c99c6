/*
 * Cuts the text of a data file into a type name and a list of name and value statements, each with
 * its line number. Parse walks the lines, and ReadValue takes comments, quotes and escapes off the
 * part after '='. Values stay text at this stage; ReadDataAsset matches them to fields and
 * converts them.
 */
#include "game/config/DataAssetReader.h"

namespace dataasset {
namespace {
// Dropping '\r' as well as blanks lets files with Windows line ends parse the same way.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The value part of a statement: unquoted up to a '#', or a quoted text with escapes.
bool ReadValue(std::string_view raw, std::string& value, std::string& problem) {
  raw = Trim(raw);
  if (!raw.empty() && raw.front() == '"') {
    value.clear();
    size_t i = 1;
    for (; i < raw.size() && raw[i] != '"'; ++i) {
      if (raw[i] == '\\') {
        if (i + 1 >= raw.size() || (raw[i + 1] != '"' && raw[i + 1] != '\\')) {
          problem = "only \\\" and \\\\ may follow a backslash";
          return false;
        }
        // Steps onto the escaped character, so it is appended below and an escaped quote does not
        // end the text.
        ++i;
      }
      value += raw[i];
    }
    if (i >= raw.size()) {
      problem = "unterminated quoted text";
      return false;
    }
    std::string_view rest = Trim(raw.substr(i + 1));
    if (!rest.empty() && rest.front() != '#') {
      problem = "text after the closing quote";
      return false;
    }
    return true;
  }
  // Without a '#', find gives npos and substr keeps the whole text. "0.4, 1.6 # x" yields "0.4,
  // 1.6".
  const size_t hash = raw.find('#');
  value.assign(Trim(raw.substr(0, hash)));
  return true;
}
}  // namespace

bool Parse(std::string_view text, const std::string& file, std::string& type, std::vector<Statement>& statements,
           ConfigErrors& errors) {
  const size_t before = errors.size();
  // A UTF-8 byte order mark would otherwise stick to the first word and hide "asset".
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool haveType = false;
  int line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = Trim(text.substr(start, end - start));
    start = end + 1;
    ++line;
    if (content.empty() || content.front() == '#') continue;
    if (!haveType) {
      const size_t hash = content.find('#');
      std::string_view head = Trim(content.substr(0, hash));
      if (head.substr(0, 6) != "asset " || Trim(head.substr(6)).empty()) {
        errors.push_back(ConfigError{file, line, "", "the first statement must be \"asset <type>\""});
        return false;
      }
      type.assign(Trim(head.substr(6)));
      haveType = true;
      continue;
    }
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      errors.push_back(ConfigError{file, line, "", "expected name = value"});
      // Past the type statement a bad line is skipped, not fatal, so one pass can report several
      // problems.
      continue;
    }
    Statement statement;
    statement.line = line;
    statement.name.assign(Trim(content.substr(0, equals)));
    std::string problem;
    if (statement.name.empty()) {
      errors.push_back(ConfigError{file, line, "", "missing name before '='"});
      continue;
    }
    if (!ReadValue(content.substr(equals + 1), statement.value, problem)) {
      errors.push_back(ConfigError{file, line, statement.name, problem});
      continue;
    }
    statements.push_back(std::move(statement));
  }
  if (!haveType) {
    errors.push_back(ConfigError{file, 1, "", "empty data file: expected \"asset <type>\""});
    return false;
  }
  // The list may already hold the caller's earlier errors, so only growth during this call counts
  // as failure.
  return errors.size() == before;
}

}  // namespace dataasset
