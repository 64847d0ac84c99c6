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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ui::ListenerId m_listener = 0;
};
