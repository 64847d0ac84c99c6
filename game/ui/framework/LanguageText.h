#pragma once
// On a label: shows the language-table text of `key` (with extraStr in its "{0}") and shows it
// again whenever the player's language changes. An empty key leaves the laid-out text.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Text;
}

class LanguageText : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> curText;
  std::string key;
  std::string extraStr;
  // A text composed by code from table texts and values ("1. " + a prize's name, a caption and a
  // count); when set it is shown instead of key's text.
  std::function<std::string()> compose;

  void Refresh();
  // For texts a window builds from the table ("Day {0}", a count): shows key's text with
  // extraStr in its "{0}" on `label` now and again after every language change. The label's own
  // key is cleared, so the raw text never comes back over the filled one.
  static void Show(engine::ui::Text* label, const std::string& key, const std::string& extraStr = "");
  // The same for a text composed by code: `build` runs now and again after every language change
  // (it reads the table through LanguageManager::GetStr), so its table texts follow the switch.
  static void Show(engine::ui::Text* label, std::function<std::string()> build);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ui::ListenerId m_listener = 0;
};
