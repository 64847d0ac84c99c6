#pragma once
// JSON text of bound records as UTF-8 bytes, and reading single values out of parsed JSON.
// Records use the same Bind() declaration as the tables (see ConfigBinding.h).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/config/ConfigBinding.h"

struct JsonMessage {
  template <class T>
  static std::vector<uint8_t> Serialize(const T& record) {
    const std::string text = WriteJsonTable(record).dump();
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  // Null for empty bytes or text that is not a JSON object of T's shape (errors says why).
  template <class T>
  static std::shared_ptr<T> Deserialize(const std::vector<uint8_t>& bytes, ConfigErrors* errors = nullptr) {
    if (bytes.empty()) return nullptr;
    ConfigErrors local;
    auto record = std::make_shared<T>();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ReadJsonTable(text, "<message>", *record, errors ? *errors : local)) return nullptr;
    return record;
  }
};

// Reads one value by key, leaving target untouched when the key is absent or of another kind.
// Returns whether target was set.
struct ConfigTool {
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, int& target);
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, uint8_t& target);
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, double& target);
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, std::string& target);
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, std::vector<int>& target);
  static bool Safe2Value(const nlohmann::json& json, const std::string& key, std::vector<std::string>& target);
};
