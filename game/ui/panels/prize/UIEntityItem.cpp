/*
 * Fills one prize row: picture, name, fragment progress and two buttons. SetData stores the parent
 * and the prize type, and RefreshState redraws everything from the config and the stored fragment
 * count, so it can be called again whenever the count changes. Redeeming is left to the parent
 * panel.
 */
#include "game/ui/panels/prize/UIEntityItem.h"

#include <algorithm>

#include "engine/platform/OpenUrl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PrizeFragments.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/prize/UIEntityReddemPanel.h"

void UIEntityItem::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  EntityImg = f.Get<engine::ui::Image>("EntityImg");
  EntityName = f.Get<engine::ui::Text>("EntityName");
  RedeemBtn = f.Get<ScaleButton>("RedeemBtn");
  UrlBtn = f.Get<ScaleButton>("UrlBtn");
  ProcessS = f.Get<engine::ui::Image>("ProcessS");
  ProcessT = f.Get<engine::ui::Text>("ProcessT");
}

void UIEntityItem::Start() {
  // The listeners read EntityType at the tap rather than capturing it, so a row given another
  // prize acts for the new one.
  engine::WeakRef<UIEntityItem> self(this);
  if (ScaleButton* b = RedeemBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityItem* item = self.Get();
      if (!item) return;
      if (UIEntityReddemPanel* p = item->uiParent.Get()) p->Redeem(item->EntityType, item->GetObject());
    });
  if (ScaleButton* b = UrlBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityItem* item = self.Get();
      if (!item) return;
      if (UIEntityReddemPanel* p = item->uiParent.Get()) p->ClickBtnAudio();
      const std::string link = Link(item->EntityType);
      if (!link.empty()) engine::OpenUrl(link);
    });
}

// Returns an empty string when there is no base config, which the caller takes as nothing to open.
std::string UIEntityItem::Link(int entityType) {
  const BaseConfig* base = GameConfigMgr::BaseConfig.get();
  if (!base) return "";
  const std::string& language = MyUserData::Instance().playerData->Language.Value();
  // Region 0 is used only when the player's language matches the third entry of the configured
  // list. A shorter list or any other language gives region 1.
  const int region = base->SuportLanguafes.size() > 2 && base->SuportLanguafes[2].Language == language ? 0 : 1;
  std::string link = base->GetEntityLink(region, entityType);
  // Backslashes in the configured link stand in for ampersands and are turned back before the link
  // is opened.
  std::replace(link.begin(), link.end(), '\\', '&');
  return link;
}

void UIEntityItem::SetData(UIEntityReddemPanel* parent, int entityType) {
  uiParent = parent;
  EntityType = entityType;
  RefreshState();
}

void UIEntityItem::RefreshState() {
  const EntityBaseData* base = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetEntityBaseData(EntityType) : nullptr;
  // The coin bag and type 11 have no link button.
  const bool physical = EntityType != PrizeFragments::kCoinBag && EntityType != 11;
  if (ScaleButton* b = UrlBtn.Get()) b->GetObject().SetActive(physical);
  if (engine::ui::Image* img = EntityImg.Get()) img->SetSprite(PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(EntityType));
  if (engine::ui::Text* t = EntityName.Get()) t->SetKey(base ? base->Name : "");
  const float count = PrizeFragments::Count(EntityType);
  const int need = base ? base->NeedCount : 0;
  // A missing config gives need 0, and the test avoids dividing by it: the bar stays empty and the
  // redeem button hidden. With 15 of 60 the share is 0.25; with 75 of 60 it is 1.25, the bar stops
  // at 1 and the button appears.
  const float share = need > 0 ? count / static_cast<float>(need) : 0.0f;
  if (engine::ui::Image* bar = ProcessS.Get()) bar->SetFillAmount(std::min(1.0f, share));
  if (engine::ui::Text* t = ProcessT.Get())
    t->SetText(DiceCtrlCenter::FragToNumber(count, static_cast<float>(need)) + "/" + std::to_string(need));
  if (ScaleButton* b = RedeemBtn.Get()) b->GetObject().SetActive(need > 0 && share >= 1.0f);
}
