/*
 * Keeps a label's face in step with the language font. Awake stores the laid-out face, listens for
 * changes and applies the current font once; OnDestroy removes the listener.
 */
#include "game/ui/framework/UIChangeFont.h"

#include "engine/ui/Text.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIHooks.h"

void UIChangeFont::Awake() {
  text = GetObject().GetComponent<engine::ui::Text>();
  // Read before the first OnChangeFont, which overwrites the label's face.
  if (engine::ui::Text* t = text.Get()) FontStyle = t->GetFont();
  if (LanguageManager* mgr = LanguageManager::Instance()) {
    engine::WeakRef<UIChangeFont> self(this);
    m_listener = mgr->ChangeFont.AddListener([self](const std::string& font) {
      if (UIChangeFont* c = self.Get()) c->OnChangeFont(font);
    });
  }
  OnChangeFont(UIHooks::CurFont ? UIHooks::CurFont() : std::string());
}

void UIChangeFont::OnDestroy() {
  if (LanguageManager* mgr = LanguageManager::Existing()) mgr->ChangeFont.RemoveListener(m_listener);
}

engine::FontFace UIChangeFont::FaceFor(const std::string& font, engine::FontFace laidOut) {
  const bool bold = laidOut == engine::FontFace::Bold || laidOut == engine::FontFace::CondensedBold;
  // Worked out from the laid-out face, not the current one: Bold becomes CondensedBold under
  // "Fallback" and Bold again under "Default".
  if (font == "Fallback") return bold ? engine::FontFace::CondensedBold : engine::FontFace::Condensed;
  if (font == "Default") return bold ? engine::FontFace::Bold : engine::FontFace::Regular;
  return laidOut;
}

void UIChangeFont::OnChangeFont(const std::string& font) {
  m_font = font;
  if (engine::ui::Text* t = text.Get()) t->SetFont(FaceFor(font, FontStyle));
}
