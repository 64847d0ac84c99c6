/*
 * Lists the skins of the set that belongs to the selected game, each with its fragments against
 * the number needed. FillRows puts the set's skins into m_items and writes the rows in the same
 * order, so the index held by a button leads GetRow or TransRow to the right skin. From Start to
 * OnDestroy the window also listens for the CheckADNum event, whose handler can hide the Get
 * buttons of the rows on show.
 */
#include "game/ui/framework/LanguageText.h"
#include "game/ui/panels/exchange/UIAwardSkinPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/ICMgr.h"
#include "game/config/ConstData.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/gameover/UISkinGamePlayPanel.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"

namespace {
// Fragment counts as their shortest text ("12.5", "30").
std::string Count(double value) {
  // The %g format keeps six significant digits and drops trailing zeros: 7.25 stays "7.25", while
  // 1234567 would become "1.23457e+06". The buffer of 32 is ample for any double in this form.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}
bool NoAdLeft() {
  // Without a dice controller the answer is false, so a missing controller does not hide the Get
  // buttons.
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  return center && center->GetADNumber() <= 0;
}
}  // namespace

UIAwardSkinPanel* UIAwardSkinPanel::OpenPanel() {
  auto* panel = OpenUI<UIAwardSkinPanel>(UIResourcePath::UIAwardSkinPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UIAwardSkinPanel::Start() {
  ExchangeWindow::Start();
  // OnDestroy has to undo this with the same key, object and method, or the event manager could go
  // on calling a destroyed window.
  EventManager::RegisterEvent(EventKey::CheckADNum, this, &UIAwardSkinPanel::CheckADNum);
}

void UIAwardSkinPanel::OnDestroy() {
  // The event is dropped before the base class tears down, so the handler cannot meet a
  // half-destroyed window.
  EventManager::UnregisterEvent(EventKey::CheckADNum, this, &UIAwardSkinPanel::CheckADNum);
  ExchangeWindow::OnDestroy();
}

void UIAwardSkinPanel::OpenRules() {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent("btn_SkinsTutorials");
  UISkinGamePlayPanel::OpenPanel();
}

void UIAwardSkinPanel::CheckADNum(EventMessageArgs&) {
  // The handler only hides. While ads are left it returns and the buttons keep the state they had.
  if (!NoAdLeft()) return;
  for (engine::SceneObject* row : Rows())
    if (engine::SceneObject* b = engine::ui::LayoutFields::On(*row).Get("GetBtn")) b->SetActive(false);
}

void UIAwardSkinPanel::FillRows(int game) {
  m_items.clear();
  // The first set with this award type supplies all the rows and ends the search. If none matches,
  // m_items stays empty and no rows are asked for.
  for (PlayerRecord::SkinData* set : MyUserData::Instance().playerData->SkinDatas.ToList())
    if (set->AwardType.Value() == game) {
      for (SkinNeedData* skin : set->NeedDatas.ToList()) m_items.push_back(RedeemItem::Skin(*skin));
      break;
    }
  const ConstData* cd = GameConfigMgr::constData.get();
  // A non-empty atlas name in the config wins; otherwise the built-in one is used. It is chosen
  // once, since all rows share it.
  const std::string skins = cd && !cd->SkinAtlas.empty() ? cd->SkinAtlas : RedeemSprites::kSkinAtlas;
  const std::vector<engine::SceneObject*> rows = EnsureRows(static_cast<int>(m_items.size()));
  for (size_t j = 0; j < rows.size(); ++j) {
    const RedeemItem& item = m_items[j];
    auto& f = engine::ui::LayoutFields::On(*rows[j]);
    // This can be null, which is why the intro and the activity mark below test it first.
    const SkinData* row = item.SkinRow();
    const double have = item.Have();
    const int need = item.Need();
    if (auto* img = f.Get<engine::ui::Image>("awardImg")) img->SetSprite(skins, AwardTypes::SkinSprite(item.type, item.skinIndex));
    // The item is captured as a copy, because the function may run again after m_items has been
    // rebuilt.
    LanguageText::Show(f.Get<engine::ui::Text>("awardName"), [item] { return item.SkinTitle(); });
    // The intro is a language-table key, so it follows a language switch like the name above.
    if (auto* t = f.Get<engine::ui::Text>("intro")) {
      // Without a config row the label gets a function returning empty text, so an intro from an
      // earlier fill cannot remain.
      if (row)
        LanguageText::Show(t, row->Intro);
      else
        LanguageText::Show(t, [] { return std::string(); });
    }
    // With 12.5 fragments of 30 the label reads "12.5/30".
    if (auto* t = f.Get<engine::ui::Text>("processT")) t->SetText(Count(have) + "/" + Count(need));
    if (auto* s = f.Get<engine::ui::Slider>("process")) s->SetNormalizedValue(Redeem::Ratio(have, need), false);
    const bool filed = item.Filed();
    if (engine::SceneObject* b = f.Get("TransBtn")) b->SetActive(filed);
    if (engine::SceneObject* b = f.Get("GetBtn")) b->SetActive(!filed);
    if (engine::SceneObject* o = f.Get("ActivityObj")) o->SetActive(row && row->Activity == 1);
  }
}

void UIAwardSkinPanel::WireRow(engine::SceneObject& row, int index) {
  auto& f = engine::ui::LayoutFields::On(row);
  // A weak reference keeps a late tap from reaching a destroyed window; the bounds check in the
  // action covers an index left over from a longer list.
  engine::WeakRef<UIAwardSkinPanel> self(this);
  if (auto* b = f.Get<ScaleButton>("GetBtn"))
    b->onClick.AddListener([self, index] {
      if (auto* w = self.Get()) w->GetRow(index);
    });
  if (auto* b = f.Get<ScaleButton>("TransBtn"))
    b->onClick.AddListener([self, index] {
      if (auto* w = self.Get()) w->TransRow(index);
    });
}

void UIAwardSkinPanel::GetRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  ClickBtnAudio();
  UIRedeemInfoPanel::OpenPanel(m_items[static_cast<size_t>(index)]);
}

void UIAwardSkinPanel::TransRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  ClickBtnAudio();
  UIRedeemProcessPanel::OpenPanel(m_items[static_cast<size_t>(index)]);
}
