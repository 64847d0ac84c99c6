/*
 * Collects fragments in memory and converts the whole list to and from JSON. Positions are kept as
 * text, so reading back does not check that they parse. FromJson rejects a malformed document but
 * tolerates faulty records inside a good one.
 */
#include "game/data/SkinFragmentDatas.h"

#include <nlohmann/json.hpp>

#include "game/data/VectorText.h"

void SkinFragmentDatas::Add(const glm::vec3& position, bool isFirst, int index) {
  Datas.push_back({VectorText::FormatVector3(position), isFirst ? 1 : 0, index});
}

std::string SkinFragmentDatas::ToJson() const {
  // The ordered type keeps fields in insertion order.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const SkinFragmentData& d : Datas) {
    nlohmann::ordered_json r;
    r["Position"] = d.Position;
    r["isFirst"] = d.isFirst;
    r["Index"] = d.Index;
    records.push_back(std::move(r));
  }
  nlohmann::ordered_json root;
  root["Datas"] = std::move(records);
  return root.dump();
}

std::optional<SkinFragmentDatas> SkinFragmentDatas::FromJson(std::string_view json) {
  // With exceptions off, bad input yields a discarded value, tested next.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  SkinFragmentDatas out;
  const auto it = root.find("Datas");
  // A missing or null list is an empty result, not a failure.
  if (it == root.end() || it->is_null()) return out;
  if (!it->is_array()) return std::nullopt;
  for (const auto& r : *it) {
    if (!r.is_object()) continue;
    SkinFragmentData d;
    if (auto p = r.find("Position"); p != r.end() && p->is_string()) d.Position = p->get<std::string>();
    // A wrong type, even true, leaves the default 0.
    if (auto p = r.find("isFirst"); p != r.end() && p->is_number_integer()) d.isFirst = p->get<int>();
    if (auto p = r.find("Index"); p != r.end() && p->is_number_integer()) d.Index = p->get<int>();
    out.Datas.push_back(std::move(d));
  }
  return out;
}
