#include "game/data/CubeDatas.h"

#include <nlohmann/json.hpp>

#include "game/data/VectorText.h"

void CubeDatas::Add(const glm::vec3& position, const glm::quat& rotation, int number, bool isCur) {
  Datas.push_back({VectorText::FormatVector3(position), VectorText::FormatQuaternion(rotation), number, isCur ? 1 : 0});
}

namespace {
// A JSON string literal. Saved texts are our own "(x, y, z)" forms, but a record read back from
// an old or edited store may hold anything, and it must still write out as valid JSON.
void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}
}  // namespace

// Written by hand: the board is saved every 2 s of play, and building a JSON tree for 60 cubes
// cost more than the store write itself. The form is fixed: members in this order, no spaces.
std::string CubeDatas::ToJson() const {
  std::string out;
  out.reserve(16 + Datas.size() * 96);
  out += "{\"Datas\":[";
  for (size_t i = 0; i < Datas.size(); ++i) {
    const CubeData& d = Datas[i];
    if (i) out += ',';
    out += "{\"Position\":";
    AppendJsonString(out, d.Position);
    out += ",\"Rotation\":";
    AppendJsonString(out, d.Rotation);
    out += ",\"Number\":";
    out += std::to_string(d.Number);
    out += ",\"IsCur\":";
    out += std::to_string(d.IsCur);
    out += '}';
  }
  out += "]}";
  return out;
}

std::optional<CubeDatas> CubeDatas::FromJson(std::string_view json) {
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  CubeDatas out;
  // Every saved board has its "Datas" array, empty or not; without one the text is damaged.
  const auto it = root.find("Datas");
  if (it == root.end() || !it->is_array()) return std::nullopt;
  for (const auto& r : *it) {
    if (!r.is_object()) continue;
    CubeData d;
    if (auto p = r.find("Position"); p != r.end() && p->is_string()) d.Position = p->get<std::string>();
    if (auto p = r.find("Rotation"); p != r.end() && p->is_string()) d.Rotation = p->get<std::string>();
    if (auto p = r.find("Number"); p != r.end() && p->is_number_integer()) d.Number = p->get<int>();
    if (auto p = r.find("IsCur"); p != r.end() && p->is_number_integer()) d.IsCur = p->get<int>();
    out.Datas.push_back(std::move(d));
  }
  return out;
}
