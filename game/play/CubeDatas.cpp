/*
 * Collects cubes as text records and converts the list to JSON and back. Add formats the vectors
 * through VectorText, and FromJson keeps them as text, so a malformed vector is not noticed here.
 */
#include "game/play/CubeDatas.h"

#include <nlohmann/json.hpp>

#include "game/play/VectorText.h"

void CubeDatas::Add(const glm::vec3& position, const glm::quat& rotation, int number, bool isCur) {
  Datas.push_back({VectorText::FormatVector3(position), VectorText::FormatQuaternion(rotation), number, isCur ? 1 : 0});
}

std::string CubeDatas::ToJson() const {
  // The ordered type writes keys in the order they are set; the plain json type would sort them.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const CubeData& d : Datas) {
    nlohmann::ordered_json r;
    r["Position"] = d.Position;
    r["Rotation"] = d.Rotation;
    r["Number"] = d.Number;
    r["IsCur"] = d.IsCur;
    records.push_back(std::move(r));
  }
  nlohmann::ordered_json root;
  root["Datas"] = std::move(records);
  return root.dump();
}

std::optional<CubeDatas> CubeDatas::FromJson(std::string_view json) {
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  CubeDatas out;
  const auto it = root.find("Datas");
  // A missing or null list is a valid empty result, while a list of another type rejects the whole
  // text.
  if (it == root.end() || it->is_null()) return out;
  if (!it->is_array()) return std::nullopt;
  for (const auto& r : *it) {
    // One bad record is skipped without losing the rest; a bad field only keeps its CubeData
    // default.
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
