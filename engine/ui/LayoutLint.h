#pragma once
// The layout lint: finds, in a window as it stands on the screen, the faults a player would see
// or feel. Kinds of finding:
//   "text-fit"      a text that does not fit its box at its size (after best fit where used)
//   "missing-glyph" a character no font can draw (it shows as a hollow box)
//   "untranslated"  a shown text that is a key of the language table, or holds Chinese
//                   characters while the language is not Chinese
//   "off-screen"    an interactable element not wholly on the screen
//   "covered"       an interactable element whose centre another element would take the tap of
//                   (the driver's `tap` asks the same), or that nothing takes a tap at
//   "off-board"     an element leaving its board: the nearest panel it lies on (an ancestor that
//                   draws a picture, itself or through a child stretched over it), else the
//                   window's own rect. <AllowOverflow/> in the layout exempts an element.
// Only what is shown is checked: inactive objects, fully faded ones and empty texts are skipped,
// what a mask clips is not held to a board (it cannot show outside the mask), and a control whose
// centre a mask hides is not tap-checked (it waits to be scrolled to).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class EventSystem;

struct LintFinding {
  std::string path;    // UI path: the window's name, then child names
  std::string kind;
  std::string reason;
};

struct LintWindow {
  SceneObject* root = nullptr;
  std::string name;  // the first segment of its paths (the window's class)
};

// What a lint looked at: shown elements, and shown non-empty texts among them.
struct LintCounts {
  int elements = 0;
  int texts = 0;
};

struct LintContext {
  Scene* scene = nullptr;
  EventSystem* events = nullptr;  // without it the tap checks are skipped
  glm::vec2 screen{1080.0f, 1920.0f};
  // Every open window, so that a covering element in another window is named by its UI path and
  // a modal window's full-screen blocker is told from a fault.
  std::vector<LintWindow> windows;
  // True for a text that is a key of the language table; unset: no text is a key.
  std::function<bool(std::string_view)> isTableKey;
  // The player's language is a Chinese one: Chinese characters are then expected.
  bool chineseShown = false;
  // Counts what the checks looked at, when set.
  LintCounts* counts = nullptr;
};

class LayoutLint {
 public:
  // Appends the findings of one window.
  static void Check(const LintContext& context, const LintWindow& window, std::vector<LintFinding>& out);
  // The UI path of an object inside one of the context's windows; its scene path otherwise.
  static std::string PathOf(const LintContext& context, const SceneObject& object);
  // Characters of the Han script and CJK punctuation.
  static bool IsChinese(uint32_t codepoint);
};

}  // namespace engine::ui
