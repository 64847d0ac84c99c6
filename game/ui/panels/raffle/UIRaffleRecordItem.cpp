/*
 * Fills one row of a raffle record list. Awake looks up the three texts by their layout names, and
 * SetData then writes one record into them, skipping a text that is gone.
 */
#include "game/ui/panels/raffle/UIRaffleRecordItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/data/records/RaffleRecodeData.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"

void UIRaffleRecordItem::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  AwardName = f.Get<engine::ui::Text>("AwardName");
  Time = f.Get<engine::ui::Text>("Time");
  Code = f.Get<engine::ui::Text>("Code");
}

// index counts from zero but is shown from one, so index 0 puts "1. " before the prize. The
// callback owns its number and key, so it can run after data has changed.
void UIRaffleRecordItem::SetData(const RaffleRecodeData& data, int index) {
  // Prize names are language keys of the tables; shown in the player's language.
  LanguageText::Show(AwardName.Get(), [number = std::to_string(index + 1) + ". ", key = data.AwardName.Value()] {
    return number + LanguageManager::GetStr(key);
  });
  if (engine::ui::Text* t = Time.Get()) t->SetText(data.Time.Value());
  if (engine::ui::Text* t = Code.Get()) t->SetText(data.AwardCode.Value());
}
