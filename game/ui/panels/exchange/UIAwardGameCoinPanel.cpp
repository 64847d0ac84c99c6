/*
 * Builds one row per currency package of the selected game and hands a tapped row's package to the
 * redeem windows. OpenPanel creates the window, and InitPanel writes the two balances and then
 * calls Open. FillRows rebuilds m_items and writes the rows in the same order, so a row's index is
 * also its package's index, which GetRow and TransRow depend on. The tutorial steps at the bottom
 * keep no window pointer between taps: they look the window up through Current, and the tab step
 * starts the row step itself.
 */
#include "game/ui/framework/LanguageText.h"
#include "game/ui/panels/exchange/UIAwardGameCoinPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/gameover/UIGamePlayPanel.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"

namespace {
// playerData must already exist when this is called, because the pointer is dereferenced without a
// check.
PlayerData& Data() { return *MyUserData::Instance().playerData; }
void Send(const char* name) {
  // Without an analytics manager the event is dropped, so callers need no check of their own.
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}
void RowFeedback(UIBase& window) { window.ClickBtnAudio(); }
}  // namespace

UIAwardGameCoinPanel* UIAwardGameCoinPanel::OpenPanel() {
  auto* panel = OpenUI<UIAwardGameCoinPanel>(UIResourcePath::UIAwardGameCoinPanel);
  if (panel) panel->InitPanel();
  return panel;
}

UIAwardGameCoinPanel* UIAwardGameCoinPanel::Current() {
  UIMgr* ui = UIMgr::Ins();
  // The cast also yields null when the window found has another type, so callers must handle null.
  return ui ? dynamic_cast<UIAwardGameCoinPanel*>(ui->GetNewestByClass(kHost)) : nullptr;
}

void UIAwardGameCoinPanel::Awake() {
  ExchangeWindow::Awake();
  auto& f = engine::ui::LayoutFields::On(GetObject());
  CoinNum = f.Get<engine::ui::Text>("CoinNum");
  DiaNum = f.Get<engine::ui::Text>("DiaNum");
}

void UIAwardGameCoinPanel::InitPanel() {
  // The balances are read once, here; FillRows does not write these two labels again.
  if (engine::ui::Text* t = CoinNum.Get()) t->SetText(LogicMgr::ToNumber(Data().CoinNum.Value(), true, false, 1));
  if (engine::ui::Text* t = DiaNum.Get()) t->SetText(LogicMgr::ToNumber(Data().DiaNum.Value(), true, false, 1));
  Open();
}

void UIAwardGameCoinPanel::OpenRules() {
  Send("btn_CurrencyTutorials");
  UIGamePlayPanel::OpenPanel();
}

void UIAwardGameCoinPanel::FillRows(int game) {
  m_items.clear();
  // A negative game or a base config that is not loaded gives null, which leaves m_items empty and
  // asks for zero rows below.
  const GameCoinData* packages = game >= 0 && GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetGameCoinData(game) : nullptr;
  if (packages)
    for (size_t j = 0; j < packages->AAA.size(); ++j)
      m_items.push_back(RedeemItem::Package(game, packages->AAA[j], static_cast<int>(j)));
  // The loop below indexes m_items with the row number, so EnsureRows must return no more rows
  // than it was asked for.
  const std::vector<engine::SceneObject*> rows = EnsureRows(static_cast<int>(m_items.size()));
  for (size_t j = 0; j < rows.size(); ++j) {
    const RedeemItem& item = m_items[j];
    auto& f = engine::ui::LayoutFields::On(*rows[j]);
    const double have = item.Have();
    // CashType 1 shows the gem; every other value falls back to the coin.
    if (auto* img = f.Get<engine::ui::Image>("collectImg")) img->SetSprite("Icons", item.package.CashType == 1 ? "Gem" : "Coin");
    if (auto* img = f.Get<engine::ui::Image>("awardImg")) img->SetSprite(RedeemSprites::kAtlas, "Coin_" + AwardTypes::Name(game));
    if (auto* t = f.Get<engine::ui::Text>("processT"))
      t->SetText(LogicMgr::ToNumber(have, true, false, 1) + "/" + LogicMgr::ToNumber(item.package.Fragmeng, true, false, 1));
    if (auto* t = f.Get<engine::ui::Text>("Number")) t->SetText("+" + std::to_string(item.package.Number));
    // The name is passed as a function so that it can follow a language switch. It captures the
    // type by value because item refers into m_items, which the next fill clears.
    LanguageText::Show(f.Get<engine::ui::Text>("awardName"), [type = item.type] { return Redeem::GameName(type); });
    if (auto* s = f.Get<engine::ui::Slider>("process")) s->SetNormalizedValue(Redeem::Ratio(have, item.package.Fragmeng), false);
    // Filed decides both buttons in opposite ways, so a row shows exactly one of them after a
    // fill.
    const bool filed = item.Filed();
    if (engine::SceneObject* b = f.Get("TransBtn")) b->SetActive(filed);
    if (engine::SceneObject* b = f.Get("GetBtn")) b->SetActive(!filed);
  }
}

void UIAwardGameCoinPanel::WireRow(engine::SceneObject& row, int index) {
  auto& f = engine::ui::LayoutFields::On(row);
  // The listeners hold a weak reference, so a tap after the window is gone does nothing. They
  // capture the index rather than the item, so after a refill the same button acts on the package
  // its row shows now.
  engine::WeakRef<UIAwardGameCoinPanel> self(this);
  if (auto* b = f.Get<ScaleButton>("GetBtn"))
    b->onClick.AddListener([self, index] {
      if (auto* w = self.Get()) w->GetRow(index);
    });
  if (auto* b = f.Get<ScaleButton>("TransBtn"))
    b->onClick.AddListener([self, index] {
      if (auto* w = self.Get()) w->TransRow(index);
    });
}

void UIAwardGameCoinPanel::GetRow(int index) {
  // The index was fixed when the row was wired, while m_items can be shorter after another tab is
  // filled, so it is checked at each tap.
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  RowFeedback(*this);
  UIRedeemInfoPanel::OpenPanel(m_items[static_cast<size_t>(index)]);
}

void UIAwardGameCoinPanel::TransRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  RowFeedback(*this);
  UIRedeemProcessPanel::OpenPanel(m_items[static_cast<size_t>(index)]);
}

void UIAwardGameCoinPanel::OnShown() {
  // Only a stored value of 0 lets the tutorial start; the row step stores 2, which ends it for
  // later openings.
  if (Data().GuideData.Guide_ReddemGameCoin.Value() != 0 || UIMainPanel::IsChina()) return;
  // The check waits kGuideFrames (10) frames after the window is shown. It goes by the host name
  // and captures nothing of the window.
  GetScene().GetScheduler().AfterFrames(this, kGuideFrames, [] { GuideSteps::RunCheck(kHost); });
}

void UIAwardGameCoinPanel::OnHiding() {
  // This runs on each hide for as long as Guide_Play is still 0, and is skipped when there is no
  // main screen.
  if (Data().GuideData.Guide_Play.Value() == 0)
    if (UIMainPanel* main = UIMainPanel::Current()) main->Guide_Play();
}

namespace {
bool ShowRowStep() {
  UIAwardGameCoinPanel* w = UIAwardGameCoinPanel::Current();
  // A missing window is treated like one without rows. Both return false, because the step needs a
  // first row to point at.
  const std::vector<engine::SceneObject*> rows = w ? w->Rows() : std::vector<engine::SceneObject*>{};
  if (rows.empty()) return false;
  GuideStruct g;
  g.isBlack = false;
  g.pos = rows.front();
  g.HandImgPos = rows.front();
  g.showPos = 2;
  g.showKey = "收集足够的钻石可提现到自己的游戏账户";
  g.showWards = LanguageManager::GetStr(g.showKey);
  g.maskType = static_cast<int>(GuideMaskType::Rect);
  g.maskTime = 0.5f;
  g.maskBtnAction = [] {
    // The progress is stored before the window hides, so the tutorial already counts as done when
    // OnHiding runs.
    Data().GuideData.Guide_ReddemGameCoin = 2;
    Send("teach_stepcount_5");
    if (UIAwardGameCoinPanel* p = UIAwardGameCoinPanel::Current()) p->HideWindow();
  };
  return GuideSteps::Show(UIAwardGameCoinPanel::kRowStep, g) != nullptr;
}

bool ShowTabStep() {
  UIAwardGameCoinPanel* w = UIAwardGameCoinPanel::Current();
  ScaleButton* tab = w ? w->Tabs[1].Get() : nullptr;
  // The step needs a visible centre tab to point at; without one it reports false and shows
  // nothing.
  if (!tab || !tab->GetObject().IsActiveInHierarchy()) return false;
  GuideStruct g;
  g.isBlack = false;
  g.pos = &tab->GetObject();
  g.HandImgPos = &tab->GetObject();
  g.showPos = 1;
  g.showKey = "选择一个想要兑换的游戏";
  g.showWards = LanguageManager::GetStr(g.showKey);
  g.maskType = static_cast<int>(GuideMaskType::Circle);
  g.maskTime = 0.5f;
  g.maskBtnAction = [] {
    // The tab is selected before ShowRowStep runs, because that step points at whatever row is
    // first in the window at that moment.
    if (UIAwardGameCoinPanel* p = UIAwardGameCoinPanel::Current()) p->SelectTab(1);
    Send("teach_stepcount_4");
    ShowRowStep();
  };
  return GuideSteps::Show(UIAwardGameCoinPanel::kTabStep, g) != nullptr;
}
}  // namespace

void UIAwardGameCoinPanel::RegisterGuideSteps() {
  // Only the tab step is registered. The row step has no entry here, since the tab step's tap
  // action starts it.
  GuideSteps::Register({.host = kHost, .name = kTabStep, .order = 0, .windowClass = "UIRedeemInfoPanel",
                        .due = [] { return !UIMainPanel::IsChina() && Data().GuideData.Guide_ReddemGameCoin.Value() == 0; },
                        .run = ShowTabStep});
}
