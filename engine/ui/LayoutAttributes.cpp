/*
 * Reads typed values from the text attributes of one layout element and gathers errors that carry
 * the file and line. Each getter looks its attribute up through FindAttribute, which marks it as
 * used, then parses the value. Getters return true only when they wrote a result, so a caller can
 * preset defaults. Only the first error is kept, and CheckAllUsed belongs after the last getter,
 * since it reports whatever nobody asked for.
 */
#include "engine/ui/LayoutAttributes.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::ui {

LayoutAttributes::LayoutAttributes(std::string element, std::string file, int line, std::vector<Attribute> attributes)
    : m_element(std::move(element)), m_file(std::move(file)), m_line(line), m_attributes(std::move(attributes)) {}

std::string LayoutAttributes::Where() const { return m_file + ":" + std::to_string(m_line); }

LayoutAttributes::Attribute* LayoutAttributes::FindAttribute(std::string_view name) {
  for (Attribute& a : m_attributes)
    if (a.name == name) {
      // Marked before parsing, so an attribute with a bad value is not reported as unknown as
      // well.
      a.used = true;
      return &a;
    }
  return nullptr;
}

// Asking whether an attribute exists does not mark it as used; only reading it does.
bool LayoutAttributes::Has(std::string_view name) const {
  for (const Attribute& a : m_attributes)
    if (a.name == name) return true;
  return false;
}

void LayoutAttributes::Fail(std::string_view name, const std::string& reason) {
  // Later failures are ignored so that the first one stays as the message.
  if (!m_error.empty()) return;
  m_error = Where() + ": <" + m_element + "> attribute " + std::string(name) + ": " + reason;
}

void LayoutAttributes::FailElement(const std::string& reason) {
  if (!m_error.empty()) return;
  m_error = Where() + ": <" + m_element + ">: " + reason;
}

void LayoutAttributes::CheckAllUsed() {
  for (const Attribute& a : m_attributes)
    if (!a.used) {
      // Only the first unused attribute is named, and an earlier parse error takes precedence over
      // it.
      if (m_error.empty()) m_error = Where() + ": <" + m_element + ">: unknown attribute " + a.name;
      return;
    }
}

static std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool LayoutAttributes::ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed
  // beforehand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  float v = 0.0f;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "12px" fails. from_chars also reads "inf" and "nan", which
  // the finite check turns away.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Splits at commas and parses each part: "1, 2" gives count 2. An empty part, as in "1,", or more
// than maxCount numbers fails, and out may then already hold the earlier values.
bool LayoutAttributes::ParseFloats(std::string_view text, float* out, int maxCount, int& count) {
  count = 0;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    // The count is tested first, so out is never written beyond maxCount.
    if (count >= maxCount || !ParseFloat(part, out[count])) return false;
    ++count;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool LayoutAttributes::GetString(std::string_view name, std::string& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  out = a->value;
  return true;
}

bool LayoutAttributes::GetFloat(std::string_view name, float& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  // A missing attribute is silent, while an unreadable one records an error; both return false and
  // leave out as it was.
  if (!ParseFloat(a->value, out)) {
    Fail(name, "\"" + a->value + "\" is not a number");
    return false;
  }
  return true;
}

bool LayoutAttributes::GetInt(std::string_view name, int& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  const std::string_view text = Trim(a->value);
  // A type wider than int lets the range check below catch values an int cannot hold before the
  // cast.
  long long v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    Fail(name, "\"" + a->value + "\" is not a whole number");
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool LayoutAttributes::GetBool(std::string_view name, bool& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  const std::string_view t = Trim(a->value);
  if (t == "true" || t == "1") {
    out = true;
    return true;
  }
  if (t == "false" || t == "0") {
    out = false;
    return true;
  }
  Fail(name, "\"" + a->value + "\" is not true or false");
  return false;
}

bool LayoutAttributes::GetVec2(std::string_view name, glm::vec2& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  // Parsing into a local array keeps out untouched when a later part fails.
  float v[2];
  int n = 0;
  if (!ParseFloats(a->value, v, 2, n)) {
    Fail(name, "\"" + a->value + "\" is not \"x,y\"");
    return false;
  }
  // A single number fills both components, so "5" means (5, 5).
  out = n == 1 ? glm::vec2(v[0]) : glm::vec2(v[0], v[1]);
  return true;
}

bool LayoutAttributes::GetVec3(std::string_view name, glm::vec3& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  float v[3];
  int n = 0;
  if (!ParseFloats(a->value, v, 3, n)) {
    Fail(name, "\"" + a->value + "\" is not \"x,y,z\"");
    return false;
  }
  // One number fills all three components, while two set x and y and keep the caller's z.
  if (n == 1)
    out = glm::vec3(v[0]);
  else if (n == 2)
    out = glm::vec3(v[0], v[1], out.z);
  else
    out = glm::vec3(v[0], v[1], v[2]);
  return true;
}

bool LayoutAttributes::GetColor(std::string_view name, Color& out) {
  Attribute* a = FindAttribute(name);
  if (!a) return false;
  const std::string_view t = Trim(a->value);
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (t.size() == 7 || t.size() == 9) {
    if (t[0] == '#') {
      // Alpha starts at 255, so the six-digit form is opaque.
      int bytes[4] = {0, 0, 0, 255};
      bool ok = true;
      // Each step reads two digits after the #: "#FF8000" gives 255, 128 and 0 at i = 0, 2 and 4.
      // Nine characters add a fourth step for alpha.
      for (size_t i = 0; i + 1 < t.size(); i += 2) {
        const int hi = hex(t[i + 1]), lo = hex(t[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else bytes[i / 2] = hi * 16 + lo;
      }
      if (ok) {
        out = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
        return true;
      }
    }
  }
  Fail(name, "\"" + a->value + "\" is not a colour #RRGGBB or #RRGGBBAA");
  return false;
}

}  // namespace engine::ui
