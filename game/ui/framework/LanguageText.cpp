/*
 * Keeps a label's text in step with the language by redrawing it on the manager's change event.
 * The text comes either from a table key or from a composing function, and the static Show forms
 * switch a label between the two, reusing the component if the label already has one.
 */
#include "game/ui/framework/LanguageText.h"

#include "engine/ui/Text.h"
#include "game/ui/framework/LanguageManager.h"

void LanguageText::Awake() {
  curText = GetObject().GetComponent<engine::ui::Text>();
  if (LanguageManager* mgr = LanguageManager::Instance()) {
    engine::WeakRef<LanguageText> self(this);
    // The id is kept so that OnDestroy can remove this listener from the manager's event.
    m_listener = mgr->ChangeLangeuageEvent.AddListener([self] {
      if (LanguageText* t = self.Get()) t->Refresh();
    });
  }
  // With no key and no composer this changes nothing, because SetText ignores an empty key.
  Refresh();
}

void LanguageText::OnDestroy() {
  if (LanguageManager* mgr = LanguageManager::Existing()) mgr->ChangeLangeuageEvent.RemoveListener(m_listener);
}

void LanguageText::Refresh() {
  // A composer takes precedence over the key.
  if (compose) {
    if (engine::ui::Text* t = curText.Get()) t->SetText(compose());
    return;
  }
  LanguageManager::SetText(curText.Get(), key, extraStr);
}

namespace {
LanguageText& On(engine::ui::Text& label) {
  // The label's own key is cleared, so the raw key never comes back over the filled text.
  label.SetKey("");
  LanguageText* t = label.GetObject().GetComponent<LanguageText>();
  if (!t) t = label.GetObject().AddComponent<LanguageText>();
  // Set directly, so Refresh writes to this label without relying on Awake having found it.
  t->curText = &label;
  return *t;
}
}  // namespace

void LanguageText::Show(engine::ui::Text* label, std::function<std::string()> build) {
  if (!label) return;
  LanguageText& t = On(*label);
  t.key.clear();
  t.extraStr.clear();
  t.compose = std::move(build);
  t.Refresh();
}

void LanguageText::Show(engine::ui::Text* label, const std::string& key, const std::string& extraStr) {
  if (!label) return;
  LanguageText& t = On(*label);
  // The old composer has to go, or Refresh would keep showing its text instead of the new key's.
  t.compose = nullptr;
  t.key = key;
  t.extraStr = extraStr;
  t.Refresh();
}
