/*
 * Reads single typed values out of parsed JSON without throwing on a wrong kind. Each overload
 * finds the value, tests its JSON kind (and its range where the target is narrower) and writes
 * target last, so a refused value leaves the caller's default in place. The two list overloads
 * share ReadList, and the byte overload goes through the int one.
 */
#include "game/config/JsonMessage.h"

#include <limits>

namespace {
// Gives null for anything but an object, so callers can ask for a key without testing the JSON
// first.
const nlohmann::json* Find(const nlohmann::json& json, const std::string& key) {
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

template <class V, class Check>
bool ReadList(const nlohmann::json& json, const std::string& key, std::vector<V>& target, Check check) {
  const nlohmann::json* value = key.empty() ? &json : Find(json, key);
  if (!value || !value->is_array()) return false;
  // Items gather in a local list and move over at the end: [1, "x"] read as ints fails on its
  // second item and target keeps its old content. An empty array succeeds and empties target.
  std::vector<V> items;
  for (const auto& item : *value) {
    if (!check(item)) return false;
    items.push_back(item.template get<V>());
  }
  target = std::move(items);
  return true;
}
}  // namespace

bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, int& target) {
  const nlohmann::json* value = Find(json, key);
  if (!value || !value->is_number_integer()) return false;
  // Read as 64 bits first, so that 3000000000 is refused by the range test instead of being cut to
  // an int.
  const int64_t wide = value->get<int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
  target = static_cast<int>(wide);
  return true;
}

bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, uint8_t& target) {
  int wide = 0;
  // 300 and -1 are valid ints but do not fit a byte, so they are refused rather than wrapped.
  if (!Safe2Value(json, key, wide) || wide < 0 || wide > 255) return false;
  target = static_cast<uint8_t>(wide);
  return true;
}

bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, double& target) {
  const nlohmann::json* value = Find(json, key);
  // Whole numbers count as well: 5 is read as 5.0.
  if (!value || !value->is_number()) return false;
  target = value->get<double>();
  return true;
}

bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, std::string& target) {
  const nlohmann::json* value = Find(json, key);
  if (!value || !value->is_string()) return false;
  target = value->get<std::string>();
  return true;
}

// With an empty key the list is the JSON array itself.
bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, std::vector<int>& target) {
  return ReadList(json, key, target, [](const nlohmann::json& item) {
    return item.is_number_integer() && item.get<int64_t>() >= std::numeric_limits<int>::min() &&
           item.get<int64_t>() <= std::numeric_limits<int>::max();
  });
}

bool ConfigTool::Safe2Value(const nlohmann::json& json, const std::string& key, std::vector<std::string>& target) {
  return ReadList(json, key, target, [](const nlohmann::json& item) { return item.is_string(); });
}
