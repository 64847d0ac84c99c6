#pragma once
// Helpers for layout element parsers: attributes that may be left out, and references to other
// objects of the same layout that are resolved once the whole tree exists.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/LayoutAttributes.h"

namespace engine::ui {

// The attribute's value when the element gives it (a bad value is reported by `get`), else none.
template <class T>
std::optional<T> OptAttribute(LayoutAttributes& a, std::string_view name,
                              bool (LayoutAttributes::*get)(std::string_view, T&)) {
  T v{};
  if ((a.*get)(name, v)) return v;
  return std::nullopt;
}

// A path to another object of the layout, with the place it was written for error messages.
struct LayoutRef {
  std::string path;
  std::string where;
  explicit operator bool() const { return !path.empty(); }
};

// The reference an attribute names; empty when the attribute is left out, an error when blank.
inline LayoutRef ReadLayoutRef(LayoutAttributes& a, std::string_view name) {
  std::string path;
  if (!a.GetString(name, path)) return {};
  if (path.empty()) a.Fail(name, "a path is needed");
  return LayoutRef{path, a.Where()};
}

}  // namespace engine::ui
