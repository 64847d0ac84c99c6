#pragma once
// Tells the labels of every window that the player's language or font has changed. The language
// itself is chosen by the play controller and the settings window, which store it, call
// SentEvent (labels reload their texts), set the current font and call LanguageChangeFont.
#include <string>

#include "engine/ui/UiEvent.h"
#include "game/core/MonoSingletion.h"

namespace engine::ui {
class Text;
}

class LanguageManager : public MonoSingletion<LanguageManager> {
 public:
  engine::ui::UiEvent<> ChangeLangeuageEvent;
  engine::ui::UiEvent<const std::string&> ChangeFont;  // carries the font's name

  // Runs every language subscriber, then re-reads every label of the scene that carries a key.
  // Kept as spelt (docs/names.md): the name the game's code uses for this call.
  void SentEvent();
  void LanguageChangeFont(const std::string& font);

  // Writes the text of `target` in the player's language (extraStr in its "{0}") into text;
  // nothing when target is empty. A key missing from the table gives "".
  static void SetText(engine::ui::Text* text, const std::string& target, const std::string& extraStr);
  // The language table's text of a key in the player's language; "" when missing.
  static std::string GetStr(const std::string& key);
  // Lets labels that carry a key in their layout read it from the language table.
  static void InstallTextProvider();
};
