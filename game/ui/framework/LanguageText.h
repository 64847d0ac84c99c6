#pragma once
// On a label: shows the language-table text of `key` (with extraStr in its "{0}") and shows it
// again whenever the player's language changes. An empty key leaves the laid-out text.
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

  void Refresh();
  // For texts a window builds from the table ("Day {0}", a count): shows key's text with
  // extraStr in its "{0}" on `label` now and again after every language change. The label's own
  // key is cleared, so the raw text never comes back over the filled one.
  static void Show(engine::ui::Text* label, const std::string& key, const std::string& extraStr = "");

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ui::ListenerId m_listener = 0;
};
