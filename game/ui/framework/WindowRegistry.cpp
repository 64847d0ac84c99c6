#include "game/ui/framework/WindowRegistry.h"

#include "engine/scene/Log.h"

std::map<std::string, WindowRegistry::Opener, std::less<>>& WindowRegistry::Table() {
  static std::map<std::string, Opener, std::less<>> table;
  return table;
}

void WindowRegistry::Register(std::string className, Opener opener) { Table()[std::move(className)] = std::move(opener); }

bool WindowRegistry::Has(std::string_view className) { return Table().find(className) != Table().end(); }

UIBase* WindowRegistry::Open(std::string_view className, const nlohmann::json& args, std::string* error) {
  auto it = Table().find(className);
  if (it == Table().end() || !it->second) {
    if (error) *error = "unknown window";
    return nullptr;
  }
  if (!args.is_null() && !args.is_array()) {
    if (error) *error = "bad arguments: args must be an array";
    return nullptr;
  }
  const nlohmann::json list = args.is_null() ? nlohmann::json::array() : args;
  UIBase* window = nullptr;
  try {
    window = it->second(list);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("bad arguments: ") + e.what();
    return nullptr;
  }
  if (!window && error) *error = "did not open";
  return window;
}

std::vector<std::string> WindowRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, opener] : Table()) names.push_back(name);
  return names;
}

std::string WindowRegistry::ArgString(const nlohmann::json& args, size_t i, const std::string& def) {
  return i < args.size() && !args[i].is_null() ? args[i].get<std::string>() : def;
}

int64_t WindowRegistry::ArgInt(const nlohmann::json& args, size_t i, int64_t def) {
  if (i >= args.size() || args[i].is_null()) return def;
  if (!args[i].is_number_integer()) throw nlohmann::json::type_error::create(302, "argument " + std::to_string(i) + " must be an integer", &args[i]);
  return args[i].get<int64_t>();
}

double WindowRegistry::ArgNumber(const nlohmann::json& args, size_t i, double def) {
  return i < args.size() && !args[i].is_null() ? args[i].get<double>() : def;
}

bool WindowRegistry::ArgBool(const nlohmann::json& args, size_t i, bool def) {
  return i < args.size() && !args[i].is_null() ? args[i].get<bool>() : def;
}
