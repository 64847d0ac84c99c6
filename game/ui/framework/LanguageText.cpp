#include "game/ui/framework/LanguageText.h"

#include "engine/ui/Text.h"
#include "game/ui/framework/LanguageManager.h"

void LanguageText::Awake() {
  curText = GetObject().GetComponent<engine::ui::Text>();
  if (LanguageManager* mgr = LanguageManager::Instance()) {
    engine::WeakRef<LanguageText> self(this);
    m_listener = mgr->ChangeLangeuageEvent.AddListener([self] {
      if (LanguageText* t = self.Get()) t->Refresh();
    });
  }
  Refresh();
}

void LanguageText::OnDestroy() {
  if (LanguageManager* mgr = LanguageManager::Existing()) mgr->ChangeLangeuageEvent.RemoveListener(m_listener);
}

void LanguageText::Refresh() { LanguageManager::SetText(curText.Get(), key, extraStr); }

void LanguageText::Show(engine::ui::Text* label, const std::string& key, const std::string& extraStr) {
  if (!label) return;
  label->SetKey("");
  LanguageText* t = label->GetObject().GetComponent<LanguageText>();
  if (!t) t = label->GetObject().AddComponent<LanguageText>();
  t->curText = label;
  t->key = key;
  t->extraStr = extraStr;
  t->Refresh();
}
