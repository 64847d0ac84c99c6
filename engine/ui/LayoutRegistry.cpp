/*
 * Keeps one process-wide table of parsers by element name, filled with the built-in ones before
 * the first registration or lookup.
 */
#include "engine/ui/LayoutRegistry.h"

#include <map>

namespace engine::ui {
namespace {
std::map<std::string, LayoutParser, std::less<>>& Parsers() {
  static std::map<std::string, LayoutParser, std::less<>> parsers;
  return parsers;
}
void EnsureBuiltins() {
  static bool done = false;
  if (done) return;
  // Set before the call: registering a built-in through Register comes back here and would
  // otherwise recurse without end.
  done = true;
  RegisterBuiltinLayoutComponents();
}
}  // namespace

void LayoutRegistry::Register(std::string element, LayoutParser parser) {
  EnsureBuiltins();
  Parsers()[std::move(element)] = std::move(parser);
}

const LayoutParser* LayoutRegistry::Find(std::string_view element) {
  EnsureBuiltins();
  auto& parsers = Parsers();
  auto it = parsers.find(element);
  return it == parsers.end() ? nullptr : &it->second;
}

}  // namespace engine::ui
