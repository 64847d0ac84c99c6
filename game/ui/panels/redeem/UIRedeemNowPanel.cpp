/*
 * Shows the chosen skin or package with the saved account details and turns a tap into a filed
 * request. Awake finds the widgets, Start wires the buttons, and InitPanel fills the fields on
 * each OpenPanel. RedeemNow calls the item's Redeem first, and only if that succeeds sends the
 * analytics, shows the overlay and schedules the move to the prize window. From that success until
 * the next InitPanel, m_busy makes both buttons do nothing.
 */
#include "game/ui/panels/redeem/UIRedeemNowPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/services/CommonTool.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"
#include "game/ui/panels/redeem/UIRedeemShowPanel.h"

UIRedeemNowPanel* UIRedeemNowPanel::OpenPanel(const RedeemItem& item) {
  auto* panel = OpenUI<UIRedeemNowPanel>(UIResourcePath::UIRedeemNowPanel);
  if (panel) panel->InitPanel(item);
  return panel;
}

void UIRedeemNowPanel::Awake() {
  BindCommon();
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Id = f.Get<engine::ui::Text>("Id");
  Name = f.Get<engine::ui::Text>("Name");
  Email = f.Get<engine::ui::Text>("Email");
  RedeemBtn = f.Get<ScaleButton>("RedeemBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  load = f.Get("load");
  IDObj = f.Get("IDObj");
}

void UIRedeemNowPanel::Start() {
  engine::WeakRef<UIRedeemNowPanel> self(this);
  if (ScaleButton* b = RedeemBtn.Get())
    b->onClick.AddListener([self] {
      if (UIRedeemNowPanel* p = self.Get()) p->RedeemNow();
    });
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      if (UIRedeemNowPanel* p = self.Get()) p->Back();
    });
}

void UIRedeemNowPanel::InitPanel(const RedeemItem& item) {
  SetItem(item);
  ShowBoard();
  // Both flags are reset for each opening; an m_busy left over from an earlier request would keep
  // RedeemNow and Back returning early.
  m_filed = false;
  m_busy = false;
  StartNumber = item.Stars();
  const PlayerCashData* details = Redeem::SavedDetails(item.type);
  if (engine::ui::Text* t = Id.Get()) t->SetText(details ? details->ID.Value() : "");
  if (engine::ui::Text* t = Name.Get()) t->SetText(details ? details->Name.Value() : "");
  if (engine::ui::Text* t = Email.Get()) t->SetText(details ? details->Emile.Value() : "");
  const GameInfo* info = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetGameInfo(item.type) : nullptr;
  // The ID row shows only if the game's config entry has a non-empty ID; with no config or no
  // entry, info is null and the row is hidden.
  if (engine::SceneObject* row = IDObj.Get()) row->SetActive(info && !info->ID.empty());
  if (engine::SceneObject* o = load.Get()) o->SetActive(false);
}

void UIRedeemNowPanel::Back() {
  if (m_busy || m_hiding) return;
  ClickBtnAudio();
  const RedeemItem item = m_item;
  // The item is captured by value, so the callback does not depend on this panel still existing.
  Hide([item] { UIRedeemInfoPanel::OpenPanel(item); });
}

void UIRedeemNowPanel::RedeemNow() {
  if (m_busy || m_hiding) return;  // a second tap files nothing
  ClickBtnAudio();
  if (!m_item.Redeem()) {
    Redeem::Toast(m_item.Filed() ? "已经提交" : "幸运星不足");
    return;
  }
  // Set only after Redeem succeeds: a refused request leaves the player free to try again or go
  // back.
  m_busy = true;
  m_filed = true;
  SendAnalytics();
  if (engine::SceneObject* o = load.Get()) o->SetActive(true);
  engine::WeakRef<UIRedeemNowPanel> self(this);
  // The request is already filed here, so the wait is display only. If the panel is gone before
  // the 3 seconds are up, the prize window and the refresh event are skipped, but the request
  // stands.
  GetScene().GetScheduler().After(this, kWait, [self] {
    UIRedeemNowPanel* p = self.Get();
    if (!p) return;
    const RedeemItem item = p->m_item;
    UIRedeemShowPanel::OpenPanel(item);
    p->Hide([] { EventManager::PostEvent(EventKey::RefreshAwardPanel); });
  });
}

void UIRedeemNowPanel::SendAnalytics() {
  ICMgr* ic = ICMgr::Instance();
  if (!ic) return;
  const std::string machine = CommonTool::GetMachineID();
  ic->SendEvent("star_use_people", machine);
  // StartNumber was read in InitPanel, before Redeem ran, so this is the price at opening.
  ic->SendEvent("star_use_count", std::to_string(StartNumber));
  ic->SendEvent("cashout_count", machine);
  const GameInfo* info = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetGameInfo(m_item.type) : nullptr;
  ICDict entries = {{"AwardType", AwardTypes::Name(m_item.type)},
                    {"PlayerID", info ? info->ID : ""},
                    {"time", PlayerTime::NowText()}};
  if (m_item.isSkin) entries.emplace_back("SkinName", m_item.skinName);
  else entries.emplace_back("CoinNumber", std::to_string(m_item.package.Number));
  ic->SendEvent("cashout_PlayerID_time_skinID/currencyID", entries);
}
