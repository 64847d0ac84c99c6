/*
 * Converts vectors and quaternions to short bracketed text and back. Formatting rounds each
 * component, so a round trip keeps only one decimal. Parsing is all or nothing: one bad component
 * makes the public functions return their fallback value.
 */
#include "game/data/VectorText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace VectorText {
namespace {

// One decimal, halves away from zero, and never "-0.0". The board save writes seven of these
// per cube every 2 s, so they go through to_chars rather than printf.
void AppendComponent(std::string& out, float value) {
  // 0.25 becomes 2.5, rounds to 3 and gives 0.3; -0.04 becomes -0.4 and rounds to negative zero.
  double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  // Negative zero compares equal to 0.0 and is replaced here; NaN and infinity also become 0.0,
  // since ParseParts rejects them.
  if (rounded == 0.0 || !std::isfinite(rounded)) rounded = 0.0;
  // The largest float needs 39 digits, plus sign, point and one decimal: 42 characters.
  char buffer[48];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
  out.append(buffer, result.ptr);
}

template <size_t N>
std::string FormatParts(const float (&parts)[N]) {
  std::string out;
  out.reserve(8 * N);
  out += '(';
  for (size_t i = 0; i < N; ++i) {
    if (i) out += ", ";
    AppendComponent(out, parts[i]);
  }
  out += ')';
  return out;
}

bool ParseParts(std::string_view text, size_t want, std::vector<float>& out) {
  // Keeps the unsigned size() - 2 below from wrapping.
  if (text.size() < 2) return false;
  std::string_view body = text.substr(1, text.size() - 2);
  out.clear();
  while (true) {
    const size_t comma = body.find(',');
    std::string part(body.substr(0, comma));
    const char* begin = part.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    // No number was read, as for the empty middle part of "(1,,2)".
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(value)) return false;
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    body = body.substr(comma + 1);
  }
  // Extra parts are accepted; callers read only the first ones.
  return out.size() >= want;
}

}  // namespace

std::string FormatVector3(const glm::vec3& v) {
  const float parts[3] = {v.x, v.y, v.z};
  return FormatParts(parts);
}

std::string FormatQuaternion(const glm::quat& q) {
  const float parts[4] = {q.x, q.y, q.z, q.w};
  return FormatParts(parts);
}

glm::vec3 Ve3Parse(std::string_view text) {
  std::vector<float> parts;
  if (!ParseParts(text, 3, parts)) return glm::vec3(0.0f);
  return {parts[0], parts[1], parts[2]};
}

glm::quat QuaternionParse(std::string_view text) {
  std::vector<float> parts;
  if (!ParseParts(text, 4, parts)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::quat(parts[3], parts[0], parts[1], parts[2]);  // glm takes w first
}

}  // namespace VectorText
