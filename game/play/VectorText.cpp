/*
 * Turns vectors and quaternions into bracketed text such as "(1.0, 2.5, 0.0)" and reads such text
 * back. Both formatters go through Component, which keeps one decimal, so a round trip loses finer
 * detail. Both parsers go through ParseParts and fall back to a zero vector or the identity
 * rotation when it fails.
 */
#include "game/play/VectorText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace VectorText {
namespace {

// One decimal, halves away from zero, and never "-0.0".
std::string Component(float value) {
  double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  if (rounded == 0.0 || !std::isfinite(rounded)) rounded = 0.0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  return buffer;
}

// Returns true when at least want finite numbers were read; extra ones are accepted, but one bad
// part fails the whole text.
bool ParseParts(std::string_view text, size_t want, std::vector<float>& out) {
  if (text.size() < 2) return false;
  // The first and last characters are dropped whatever they are, so "[1,2,3]" parses like
  // "(1,2,3)".
  std::string_view body = text.substr(1, text.size() - 2);
  out.clear();
  while (true) {
    const size_t comma = body.find(',');
    std::string part(body.substr(0, comma));
    const char* begin = part.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(value)) return false;
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    body = body.substr(comma + 1);
  }
  return out.size() >= want;
}

}  // namespace

std::string FormatVector3(const glm::vec3& v) {
  return "(" + Component(v.x) + ", " + Component(v.y) + ", " + Component(v.z) + ")";
}

std::string FormatQuaternion(const glm::quat& q) {
  return "(" + Component(q.x) + ", " + Component(q.y) + ", " + Component(q.z) + ", " + Component(q.w) + ")";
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
