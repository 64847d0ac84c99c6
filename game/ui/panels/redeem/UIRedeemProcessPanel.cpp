/*
 * Lists how far a filed redeem request has got, one line per stage reached. InitPanel clears the
 * old lines, finds the stored times of the request, stamps the second stage if SecondStageDue says
 * so, and passes each line to AddLine. AddLine keeps the line in m_lines and builds its widget
 * from a layout, tracked in m_made so that the next InitPanel can destroy it. The texts are handed
 * over as functions, not finished strings.
 */
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"

#include <cmath>

#include "engine/scene/DateTime.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/Text.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIRedeemProcessPanel* UIRedeemProcessPanel::OpenPanel(const RedeemItem& item) {
  auto* panel = OpenUI<UIRedeemProcessPanel>(UIResourcePath::UIRedeemProcessPanel);
  if (panel) panel->InitPanel(item);
  return panel;
}

void UIRedeemProcessPanel::Awake() {
  BindCommon();
  auto& f = engine::ui::LayoutFields::On(GetObject());
  content = f.Get("content");
  closeBtn = f.Get<ScaleButton>("closeBtn");
}

void UIRedeemProcessPanel::Start() {
  engine::WeakRef<UIRedeemProcessPanel> self(this);
  if (ScaleButton* b = closeBtn.Get())
    b->onClick.AddListener([self] {
      if (UIRedeemProcessPanel* p = self.Get()) {
        p->ClickBtnAudio();
        p->Hide();
      }
    });
}

bool UIRedeemProcessPanel::SecondStageDue(const std::string& firstTime, const engine::DateTime& now) {
  const std::optional<engine::DateTime> first = engine::DateTime::Parse(firstTime);
  // An empty or unreadable time counts as not due.
  if (!first) return false;
  // Minutes and seconds are dropped before counting. A request made at 10:40 counts from 10:00, so
  // 25 hours end at 11:00 the next day, 24 hours 20 minutes after the request.
  const std::optional<engine::DateTime> hour =
      engine::DateTime::FromParts(first->Year(), first->Month(), first->Day(), first->Hour());
  return hour && now.SecondsSince(*hour) >= kSecondStageAfter;
}

void UIRedeemProcessPanel::InitPanel(const RedeemItem& item) {
  HoldPause();
  SetItem(item);
  ShowBoard();
  for (auto& o : m_made)
    if (engine::SceneObject* line = o.Get()) GetScene().Destroy(line);
  m_made.clear();
  m_lines.clear();

  MyUserData& user = MyUserData::Instance();
  // These point into the stored request, so the assignment through secondTime below changes the
  // player's data, not a copy.
  SString* firstTime = nullptr;
  SString* secondTime = nullptr;
  if (item.isSkin) {
    const SkinNeedData* skin = item.FindSkin();
    if (CashSkinData* request = skin ? user.GetCashSkinData(*skin) : nullptr) {
      firstTime = &request->FirstTime;
      secondTime = &request->SecondTime;
    }
  } else if (CashGameCoinData* request = user.GetCashGameCoinData(item.type, item.package)) {
    firstTime = &request->FirstTime;
    secondTime = &request->SecondTime;
  }
  // With no request found, the window stays open with its board and an empty list.
  if (!firstTime) {
    CM_LOG_WARN("UI", "redeem progress: no request filed for this %s", item.isSkin ? "skin" : "package");
    return;
  }
  const std::function<std::string()> what = [item] {
    return item.isSkin ? item.SkinTitle()
                       : Redeem::Format(LanguageManager::GetStr("{0}游戏币x{1}"), item.GameName(),
                                        std::to_string(item.package.Number));
  };
  // Stamped only while empty, so later openings keep the first value. The stamp is the time of
  // viewing: a stage due on the 2nd but first seen on the 5th shows the 5th.
  if (secondTime->Value().empty() && SecondStageDue(firstTime->Value(), PlayerTime::Now())) {
    StoreTransaction scope;
    *secondTime = PlayerTime::NowText();
  }
  if (!secondTime->Value().empty())
    AddLine({secondTime->Value(), "您的奖品{0}正在被分配", what, "状态：分配中"});
  // Added after the second stage because AddLine appends, and the newest line has to come first.
  AddLine({firstTime->Value(), "您的奖品{0}申请正在被审核", what, "状态：在审核"});
}

std::string UIRedeemProcessPanel::Line::Text() const {
  return Redeem::Format(LanguageManager::GetStr(textKey), what ? what() : std::string());
}

std::string UIRedeemProcessPanel::Line::State() const { return LanguageManager::GetStr(stateKey); }

void UIRedeemProcessPanel::AddLine(const Line& line) {
  // Recorded before any widget is made, so Lines() includes the line even when the content object,
  // the manager or the layout is unavailable.
  m_lines.push_back(line);
  engine::SceneObject* parent = content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  std::string error;
  engine::SceneObject* made = manager->GetLayouts().Instantiate(kLineLayout, GetScene(), parent, &error);
  if (!made) {
    CM_LOG_ERROR("UI", "redeem progress line: %s", error.c_str());
    return;
  }
  m_made.emplace_back(made);
  auto& f = engine::ui::LayoutFields::On(*made);
  if (auto* t = f.Get<engine::ui::Text>("time")) t->SetText(line.time);
  // The line is captured by value: the parameter refers to a temporary of InitPanel, which is gone
  // when the text is composed again.
  LanguageText::Show(f.Get<engine::ui::Text>("text"), [line] { return line.Text(); });
  LanguageText::Show(f.Get<engine::ui::Text>("state"), [line] { return line.State(); });
}
