/*
 * Rebuilds the list of prize requests from the stored player data each time the window is opened.
 * OpenPanel gets the window through OpenUI and then calls InitPanel, which relies on the Content
 * and Empty references that Awake looks up. Start only wires the close button, and its listener
 * holds a weak reference so that a click after the window is gone does nothing.
 */
#include "game/ui/panels/prize/UIEntityRecord.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/Text.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/prize/PrizeSprites.h"

UIEntityRecord* UIEntityRecord::OpenPanel() {
  auto* panel = OpenUI<UIEntityRecord>(kKey);
  if (panel) panel->InitPanel();
  return panel;
}

void UIEntityRecord::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  Content = f.Get("Content");
  Empty = f.Get("Empty");
}

void UIEntityRecord::Start() {
  engine::WeakRef<UIEntityRecord> self(this);
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityRecord* w = self.Get();
      if (!w) return;
      w->CloseBtnAudio();
      w->Close();
    });
}

void UIEntityRecord::InitPanel() {
  HoldPause();
  engine::SceneObject* parent = Content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  // Rows from an earlier opening are removed first, otherwise each OpenPanel would add the whole
  // list again.
  for (engine::SceneObject* child : parent->GetChildren()) GetScene().Destroy(child);
  std::vector<CashEntityData*> requests = MyUserData::Instance().playerData->CashEntityDatas.ToList();
  m_rows = 0;
  // Walks the list from its end, so the request stored last gets the top row and the name
  // Request0.
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    const CashEntityData& request = **it;
    std::string error;
    engine::SceneObject* row = manager->GetLayouts().Instantiate(kItemLayout, GetScene(), parent, &error);
    if (!row) {
      CM_LOG_ERROR("UI", "prize requests: %s", error.c_str());
      break;
    }
    row->SetName("Request" + std::to_string(m_rows));
    auto& f = engine::ui::LayoutFields::On(*row);
    if (auto* img = f.Get<engine::ui::Image>("EntityImg"))
      img->SetSprite(PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(request.EntityType.Value()));
    if (auto* t = f.Get<engine::ui::Text>("EntityName")) t->SetKey(request.Name.Value());
    if (auto* t = f.Get<engine::ui::Text>("Time")) t->SetText(request.FirstTime.Value());
    // SecondTime is used only as a flag here: empty shows the review caption, and a non-empty
    // value shows the assigning one.
    if (auto* t = f.Get<engine::ui::Text>("State")) t->SetKey(request.SecondTime.Value().empty() ? kReviewKey : kAssigningKey);
    ++m_rows;
  }
  if (engine::SceneObject* o = Empty.Get()) o->SetActive(m_rows == 0);
}
