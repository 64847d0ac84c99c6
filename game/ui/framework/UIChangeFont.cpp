#include "game/ui/framework/UIChangeFont.h"

#include "engine/ui/Text.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIHooks.h"

void UIChangeFont::Awake() {
  text = GetObject().GetComponent<engine::ui::Text>();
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

void UIChangeFont::OnChangeFont(const std::string& font) {
  m_font = font;
  // Every language's font is drawn from the same faces (DejaVu with the CJK fallbacks), so the
  // switch comes down to keeping the laid-out style.
  if (engine::ui::Text* t = text.Get()) t->SetFont(FontStyle);
}
