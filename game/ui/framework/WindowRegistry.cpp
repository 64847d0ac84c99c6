/*
 * Keeps a table from class name to opener and runs an opener by name with JSON arguments. Register
 * fills the table; Open looks the name up, brings the arguments into array form and calls the
 * opener, which may read them through the Arg helpers. Those helpers report a bad argument by
 * throwing BadArgument, and Open turns that into a text in *error, so openers need no error
 * handling of their own for it.
 */
#include "game/ui/framework/WindowRegistry.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/scene/Log.h"
#include "game/ui/framework/UIMgr.h"

// The table is created on first use, so registrations made during static initialisation work in
// whatever order the source files start. std::less<> allows a lookup by string_view without
// building a string.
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
  // Missing arguments may come as null and become an empty array below, so an opener can rely on
  // getting an array. An object or a bare value such as 5 is refused before the opener runs.
  if (!args.is_null() && !args.is_array()) {
    if (error) *error = "bad arguments: args must be an array";
    return nullptr;
  }
  const nlohmann::json list = args.is_null() ? nlohmann::json::array() : args;
  UIBase* window = nullptr;
  std::string loadError;
  // Only argument errors are turned into text here; other exceptions pass through to the caller.
  try {
    window = it->second(list);
  } catch (const BadArgument& e) {
    if (error) *error = std::string("bad arguments: ") + e.what();
    return nullptr;
  } catch (const nlohmann::json::exception&) {
    // An opener that reads its arguments itself: say so in our words, not the library's.
    if (error) *error = "bad arguments: an argument is not of the type " + std::string(className) + " takes";
    return nullptr;
  }
  // *error is written only on failure, so after a success it still holds whatever the caller had
  // in it.
  if (!window && error) {
    UIMgr* ui = UIMgr::Ins();
    *error = ui && !ui->LastLoadError().empty() ? "did not open: " + ui->LastLoadError() : "did not open";
  }
  return window;
}

std::vector<std::string> WindowRegistry::Names() {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, opener] : Table()) names.push_back(name);
  return names;
}

namespace {
// The argument at i, or null when there is none; throws BadArgument naming it and the type
// expected when it is present and not of that type.
const nlohmann::json* Present(const nlohmann::json& args, size_t i) {
  // The bound is tested before args[i] is read. A JSON null counts as absent: with [null, 5],
  // argument 0 takes its default and argument 1 is 5. The type is left for the calling helper to
  // check.
  return i < args.size() && !args[i].is_null() ? &args[i] : nullptr;
}
// Counts from 0, so a wrong second argument is reported as "argument 1 must be ...".
[[noreturn]] void Refuse(size_t i, const char* expected) {
  throw WindowRegistry::BadArgument("argument " + std::to_string(i) + " must be " + expected);
}
}  // namespace

std::string WindowRegistry::ArgString(const nlohmann::json& args, size_t i, const std::string& def) {
  const nlohmann::json* a = Present(args, i);
  if (!a) return def;
  if (!a->is_string()) Refuse(i, "a text");
  return a->get<std::string>();
}

int64_t WindowRegistry::ArgInt(const nlohmann::json& args, size_t i, int64_t def, int64_t min, int64_t max) {
  const nlohmann::json* a = Present(args, i);
  // The default is returned as it is, without a check against min and max.
  if (!a) return def;
  const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  std::optional<int64_t> value;
  // This test must come first, because is_number_integer is also true for unsigned values. A
  // number above INT64_MAX leaves value empty and is refused; a plain cast could make it negative.
  if (a->is_number_unsigned()) {
    if (a->get<uint64_t>() <= uint64_t(INT64_MAX)) value = static_cast<int64_t>(a->get<uint64_t>());
  } else if (a->is_number_integer()) {
    value = a->get<int64_t>();
  } else if (a->is_number_float()) {
    // 3.0 is the whole number 3; 2.5 is no whole number and is refused, never cut to 2.
    const double d = a->get<double>();
    // The limit of 9.0e15 lies just below 2^53, about 9.007e15, past which a double can no longer
    // hold every whole number. It also keeps the cast well inside the range of int64_t.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15) value = static_cast<int64_t>(d);
  }
  if (!value || *value < min || *value > max) Refuse(i, range.c_str());
  return *value;
}

double WindowRegistry::ArgNumber(const nlohmann::json& args, size_t i, double def) {
  const nlohmann::json* a = Present(args, i);
  if (!a) return def;
  // Whole numbers are accepted too, so 3 is read as 3.0; infinity and NaN are refused.
  if (!a->is_number() || !std::isfinite(a->get<double>())) Refuse(i, "a number");
  return a->get<double>();
}

bool WindowRegistry::ArgBool(const nlohmann::json& args, size_t i, bool def) {
  const nlohmann::json* a = Present(args, i);
  if (!a) return def;
  // Nothing is converted: 0, 1 and "true" are refused.
  if (!a->is_boolean()) Refuse(i, "true or false");
  return a->get<bool>();
}
