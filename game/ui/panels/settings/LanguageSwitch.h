#pragma once
// The player's text language: the languages of the language table, and the switch that stores a
// choice and re-localises everything open at once (every keyed label, every text a window built
// from the table through LanguageText, the font of every label that follows the language).
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct LanguageChoice {
  std::string language;  // the stored name ("Indonesian")
  std::string show;      // the name in the language itself ("Bahasa Indonesia")
};

class LanguageSwitch {
 public:
  // The languages of the language table, in table order; the first is the default.
  static std::vector<LanguageChoice> Choices();
  // The position of the stored language among Choices, or -1 when it is not one of them (the list
  // then shows the first row, and the stored value stays until the player picks one).
  static int StoredIndex();
  // The font a language needs: "Default" for the first language, "Fallback" for the others.
  static std::string FontFor(const std::string& language);
  // Stores `language`, reloads every live text and applies its font. False (nothing changed) when
  // the language is not in the table.
  static bool Apply(engine::Scene& scene, const std::string& language);
};
