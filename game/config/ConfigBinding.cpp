/*
 * Turns text into typed values and turns positions in a file into line numbers for error reports.
 * The numeric and list overloads of ParseValue share two templates that write the output only on
 * success, so a bad value leaves the field as it was. ReadContext indexes the text once and
 * appends errors to the caller's list, which must outlive it. The XML and JSON entry points report
 * a document that doesn't parse through it and return false.
 */
#include "game/config/ConfigBinding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace configbind {
namespace {
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

template <class V>
bool ParseNumber(std::string_view text, V& out) {
  text = Trim(text);
  // std::from_chars doesn't accept a leading plus, so one is removed first; a lone "+" then fails
  // as empty text.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  V value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12px" fails, and so does "1.5" for an integer, because
  // parsing stops at the point.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<V>) {
    // from_chars reads "inf" and "nan" as floating-point values; neither is allowed in a table.
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

template <class V>
bool ParseList(std::string_view text, std::vector<V>& out) {
  std::vector<V> values;
  text = Trim(text);
  // Empty text is a valid empty list, but an empty item is not: "1,,2" and "1,2," both fail in
  // ParseNumber.
  if (text.empty()) {
    out.clear();
    return true;
  }
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    V value{};
    if (!ParseNumber(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), value))
      return false;
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  out = std::move(values);
  return true;
}
}  // namespace

bool ParseValue(std::string_view text, int& out) { return ParseNumber(text, out); }
bool ParseValue(std::string_view text, int64_t& out) { return ParseNumber(text, out); }
bool ParseValue(std::string_view text, float& out) { return ParseNumber(text, out); }
bool ParseValue(std::string_view text, double& out) { return ParseNumber(text, out); }
bool ParseValue(std::string_view text, std::string& out) {
  // Text is kept exactly, including outer spaces, unlike the other types.
  out.assign(text);
  return true;
}
bool ParseValue(std::string_view text, bool& out) {
  text = Trim(text);
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}
bool ParseValue(std::string_view text, std::vector<float>& out) { return ParseList(text, out); }
bool ParseValue(std::string_view text, std::vector<int>& out) { return ParseList(text, out); }

ReadContext::ReadContext(std::string file, std::string_view text, ConfigErrors& errors)
    : m_file(std::move(file)), m_errors(errors) {
  m_lineStarts.push_back(0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') m_lineStarts.push_back(i + 1);
}

int ReadContext::LineOf(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), static_cast<size_t>(offset));
  return static_cast<int>(it - m_lineStarts.begin());
}

void ReadContext::Error(int line, std::string field, std::string reason) {
  m_errors.push_back(ConfigError{m_file, line, std::move(field), std::move(reason)});
}

bool LoadXmlDocument(pugi::xml_document& document, std::string_view text, ReadContext& ctx) {
  pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    ctx.Error(std::max(1, ctx.LineOf(result.offset)), "", std::string("XML error: ") + result.description());
    return false;
  }
  // ReadXmlTable uses the root straight after this call, so true must mean that there is one.
  if (!document.document_element()) {
    ctx.Error(1, "", "the document has no root element");
    return false;
  }
  return true;
}

}  // namespace configbind

bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out, ConfigErrors& errors) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& error) {
    configbind::ReadContext ctx(file, text, errors);
    // The parser's byte position counts from 1 while LineOf expects an offset from 0; a position
    // of 0 stays 0 instead of wrapping around.
    const size_t byte = error.byte > 0 ? error.byte - 1 : 0;
    ctx.Error(std::max(1, ctx.LineOf(static_cast<ptrdiff_t>(byte))), "", std::string("JSON error: ") + error.what());
    return false;
  }
}
