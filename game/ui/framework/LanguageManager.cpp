/*
 * Looks up texts in the language table and announces language and font changes. A language change
 * reaches event subscribers first and keyed labels second, while a font change goes to subscribers
 * alone.
 */
#include "game/ui/framework/LanguageManager.h"

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"

void LanguageManager::SentEvent() {
  ChangeLangeuageEvent.Invoke();
  std::vector<engine::ui::Text*> labels;
  GetScene().FindObjectsOfType(labels, true);
  // Labels without a key are skipped, so text set by code is not overwritten here.
  for (engine::ui::Text* label : labels)
    if (!label->GetKey().empty()) label->RefreshKey();
}

void LanguageManager::LanguageChangeFont(const std::string& font) { ChangeFont.Invoke(font); }

std::string LanguageManager::GetStr(const std::string& key) {
  const auto& table = GameConfigMgr::languageConfig;
  // Before the table exists, lookups give an empty text.
  return table ? table->GetStrByKey(key) : std::string();
}

void LanguageManager::SetText(engine::ui::Text* text, const std::string& target, const std::string& extraStr) {
  if (!text || target.empty()) return;
  std::string value = GetStr(target);
  // The first "{0}" is replaced and later ones stay: "Day {0}" with "3" becomes "Day 3".
  if (!extraStr.empty())
    if (const size_t at = value.find("{0}"); at != std::string::npos) value.replace(at, 3, extraStr);
  text->SetText(std::move(value));
}

void LanguageManager::InstallTextProvider() {
  engine::ui::Text::SetTextProvider([](std::string_view key) { return GetStr(std::string(key)); });
}
