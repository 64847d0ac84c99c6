#pragma once
// The layout lint over the game's open windows (the driver's `lint`): each window's findings with
// paths that start with its class name, texts checked against the language table and the
// player's language.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/ui/LayoutLint.h"

namespace engine {
class Scene;
namespace ui {
class EventSystem;
}
}  // namespace engine

class WindowLint {
 public:
  // Every open window, the language table's keys, and whether the player's language is Chinese.
  static engine::ui::LintContext Context(engine::Scene& scene, engine::ui::EventSystem* events, glm::vec2 screen);
  // The findings of the newest open window of the class that starts `path`, kept to those at or
  // under `path`; of every open window when `path` is empty. False with "not found" in error when
  // no such window is open.
  static bool Run(const engine::ui::LintContext& context, std::string_view path,
                  std::vector<engine::ui::LintFinding>& out, std::string& error);
  // [{"path","kind","reason"}]
  static nlohmann::json ToJson(const std::vector<engine::ui::LintFinding>& findings);
  // A text the language table has as a key, in any of its languages.
  static bool IsTableKey(std::string_view text);
};
