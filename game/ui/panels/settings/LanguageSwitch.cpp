/*
 * Reads the language table afresh on each query and identifies a language by its stored name,
 * while the shown name serves display only. Apply checks the name against the table, stores it,
 * and then sends the change event and the font to the live interface.
 */
#include "game/ui/panels/settings/LanguageSwitch.h"

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LanguageConfig.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"

std::vector<LanguageChoice> LanguageSwitch::Choices() {
  std::vector<LanguageChoice> out;
  if (!GameConfigMgr::languageConfig) return out;
  // A row without a shown name falls back to its stored name, so no list entry is blank on that
  // account.
  for (const LanauagesData& row : GameConfigMgr::languageConfig->languageDatas)
    out.push_back({row.Lanauage, row.Show.empty() ? row.Lanauage : row.Show});
  return out;
}

int LanguageSwitch::StoredIndex() {
  const MyUserData& user = MyUserData::Instance();
  if (!user.playerData) return -1;
  const std::string stored = user.playerData->Language.Value();
  const std::vector<LanguageChoice> choices = Choices();
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].language == stored) return static_cast<int>(i);
  return -1;
}

std::string LanguageSwitch::FontFor(const std::string& language) {
  const std::vector<LanguageChoice> choices = Choices();
  // With an empty table there is no first language to compare, and the result is Default.
  return !choices.empty() && choices.front().language != language ? "Fallback" : "Default";
}

bool LanguageSwitch::Apply(engine::Scene& scene, const std::string& language) {
  bool known = false;
  for (const LanguageChoice& c : Choices()) known = known || c.language == language;
  MyUserData& user = MyUserData::Instance();
  if (!known || !user.playerData) {
    CM_LOG_ERROR("Language", "no language '%s' in the language table", language.c_str());
    return false;
  }
  // Stored before the event goes out, so a listener that reads the language while handling it gets
  // the new one.
  user.playerData->Language = language;
  LanguageManager* languages = LanguageManager::Instance(scene);
  languages->SentEvent();
  const std::string font = FontFor(language);
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->CurFont = font;
  languages->LanguageChangeFont(font);
  return true;
}
