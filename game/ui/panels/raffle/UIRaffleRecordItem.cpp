#include "game/ui/panels/raffle/UIRaffleRecordItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/data/records/RaffleRecodeData.h"
#include "game/ui/framework/LanguageManager.h"

void UIRaffleRecordItem::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  AwardName = f.Get<engine::ui::Text>("AwardName");
  Time = f.Get<engine::ui::Text>("Time");
  Code = f.Get<engine::ui::Text>("Code");
}

void UIRaffleRecordItem::SetData(const RaffleRecodeData& data, int index) {
  // Prize names are language keys of the tables; shown in the player's language.
  if (engine::ui::Text* t = AwardName.Get())
    t->SetText(std::to_string(index + 1) + ". " + LanguageManager::GetStr(data.AwardName.Value()));
  if (engine::ui::Text* t = Time.Get()) t->SetText(data.Time.Value());
  if (engine::ui::Text* t = Code.Get()) t->SetText(data.AwardCode.Value());
}
