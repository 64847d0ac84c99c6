/*
 * Shows how far the player is towards a redemption, collects the account details for its game and
 * leads on to the next window. OpenPanel opens the window and InitPanel fills it from the item,
 * the player data and any saved details. While the player types, the field listeners update id,
 * nickName and email, and Submit writes them to the saved record. TryRedeem checks everything
 * again and opens UIRedeemNowPanel; it charges nothing itself.
 */
#include "game/ui/framework/LanguageText.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"
#include "game/ui/panels/redeem/UIRedeemNowPanel.h"

UIRedeemInfoPanel* UIRedeemInfoPanel::OpenPanel(const RedeemItem& item) {
  auto* panel = OpenUI<UIRedeemInfoPanel>(UIResourcePath::UIRedeemInfoPanel);
  if (panel) panel->InitPanel(item);
  return panel;
}

void UIRedeemInfoPanel::Awake() {
  BindCommon();
  auto& f = engine::ui::LayoutFields::On(GetObject());
  SubmitBtn = f.Get<ScaleButton>("SubmitBtn");
  RedeemBtn = f.Get<ScaleButton>("RedeemBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  IDInput = f.Get<engine::ui::InputField>("IDInput");
  NameInput = f.Get<engine::ui::InputField>("NameInput");
  EmailInput = f.Get<engine::ui::InputField>("EmailInput");
  NeedImg = f.Get<engine::ui::Image>("NeedImg");
  NeedSlider = f.Get<engine::ui::Slider>("NeedSlider");
  StarSlider = f.Get<engine::ui::Slider>("StarSlider");
  NeedText = f.Get<engine::ui::Text>("NeedText");
  StarText = f.Get<engine::ui::Text>("StarText");
  CollectStar = f.Get<engine::ui::Text>("CollectStar");
  IDPass = f.Get("IDPass");
  NamePass = f.Get("NamePass");
  EmailPass = f.Get("EmailPass");
  IDObj = f.Get("IDObj");
}

void UIRedeemInfoPanel::Start() {
  // InitPanel calls Start directly, so it can run more than once. Without the flag each listener
  // would be added again and one click would submit twice.
  if (m_wired) return;
  m_wired = true;
  // The listeners hold a weak reference, so an event that arrives after the panel is gone does
  // nothing.
  engine::WeakRef<UIRedeemInfoPanel> self(this);
  auto on = [self](const engine::WeakRef<ScaleButton>& b, void (UIRedeemInfoPanel::*action)()) {
    if (ScaleButton* button = b.Get())
      button->onClick.AddListener([self, action] {
        if (UIRedeemInfoPanel* p = self.Get()) (p->*action)();
      });
  };
  on(SubmitBtn, &UIRedeemInfoPanel::Submit);
  on(RedeemBtn, &UIRedeemInfoPanel::TryRedeem);
  // Close is wired separately because Hide takes an argument and does not fit the action pointer.
  // It therefore plays the click sound here, which Submit and TryRedeem do for themselves.
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      if (UIRedeemInfoPanel* p = self.Get()) {
        p->ClickBtnAudio();
        p->Hide();
      }
    });
  auto field = [self](const engine::WeakRef<engine::ui::InputField>& input, void (UIRedeemInfoPanel::*changed)(const std::string&)) {
    if (engine::ui::InputField* in = input.Get())
      in->OnValueChanged().AddListener([self, changed](const std::string& text) {
        if (UIRedeemInfoPanel* p = self.Get()) (p->*changed)(text);
      });
  };
  field(IDInput, &UIRedeemInfoPanel::OnIdChanged);
  field(NameInput, &UIRedeemInfoPanel::OnNameChanged);
  field(EmailInput, &UIRedeemInfoPanel::OnEmailChanged);
}

void UIRedeemInfoPanel::InitPanel(const RedeemItem& item) {
  Start();  // the fields' listeners are in place before the saved details fill them
  HoldPause();
  SetItem(item);
  ShowBoard();
  const PlayerData& data = *MyUserData::Instance().playerData;
  const double have = item.Have();
  const int need = item.Need();
  // A need of 0, as for a skin without a table row, counts as not reached rather than as free. The
  // star check below follows the same rule.
  needIsFull = need > 0 && have >= need;
  const std::string haveText = item.isSkin ? LogicMgr::ToNumber(static_cast<float>(have), false, false, 1)
                                           : LogicMgr::ToNumber(static_cast<float>(have), true, false, 1);
  if (engine::ui::Text* t = NeedText.Get()) t->SetText(haveText + "/" + LogicMgr::ToNumber(static_cast<float>(need), true, false, 1));
  if (engine::ui::Slider* s = NeedSlider.Get()) s->SetNormalizedValue(Redeem::Ratio(have, need), false);
  if (engine::ui::Image* img = NeedImg.Get())
    img->SetSprite(item.isSkin ? "Cubes" : "Icons", item.isSkin ? "Fragment" : (item.package.CashType == 1 ? "Gem" : "Coin"));
  const int stars = data.StarNum.Value(), starNeed = item.Stars();
  starIsFull = starNeed > 0 && stars >= starNeed;
  if (engine::ui::Text* t = StarText.Get())
    t->SetText(LogicMgr::ToNumber(static_cast<float>(stars), true, false, 1) + "/" +
               LogicMgr::ToNumber(static_cast<float>(starNeed), true, false, 1));
  if (engine::ui::Slider* s = StarSlider.Get()) s->SetNormalizedValue(Redeem::Ratio(stars, starNeed), false);
  LanguageText::Show(CollectStar.Get(), "收集{0}个星星可以提现。", std::to_string(starNeed));

  // The saved details of this game fill the fields (both forms: a player types them once).
  const PlayerCashData* saved = Redeem::SavedDetails(item.type);
  // A record without an email counts as not saved, so its ID and name are left out too. TryRedeem
  // applies the same test.
  const bool hasSaved = saved && !saved->Emile.Value().empty();
  // All three values are overwritten, with empty text if nothing is saved, so nothing typed for an
  // earlier item carries over to another game.
  id = hasSaved ? saved->ID.Value() : "";
  nickName = hasSaved ? saved->Name.Value() : "";
  email = hasSaved ? saved->Emile.Value() : "";
  if (engine::ui::InputField* in = IDInput.Get()) in->SetText(id, false);
  if (engine::ui::InputField* in = NameInput.Get()) in->SetText(nickName, false);
  if (engine::ui::InputField* in = EmailInput.Get()) in->SetText(email, false);
  // The ID is tested on its own because Submit accepts an empty one for a game that needs none.
  SetPass(IDPass, hasSaved && !id.empty());
  SetPass(NamePass, hasSaved);
  SetPass(EmailPass, hasSaved);
  if (engine::SceneObject* row = IDObj.Get()) row->SetActive(NeedsId());
}

bool UIRedeemInfoPanel::NeedsId() const {
  // Without a loaded base table or a row for the game, no ID is asked for: the input row is hidden
  // and Submit does not insist on it.
  const GameInfo* info = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetGameInfo(m_item.type) : nullptr;
  return info && !info->ID.empty();
}

void UIRedeemInfoPanel::SetPass(const engine::WeakRef<engine::SceneObject>& mark, bool on) {
  if (engine::SceneObject* o = mark.Get()) o->SetActive(on);
}

// An emptied ID or name field keeps the value typed before; only its check mark goes.
void UIRedeemInfoPanel::OnIdChanged(const std::string& text) {
  SetPass(IDPass, !text.empty());
  if (!text.empty()) id = text;
}

void UIRedeemInfoPanel::OnNameChanged(const std::string& text) {
  SetPass(NamePass, !text.empty());
  if (!text.empty()) nickName = text;
}

void UIRedeemInfoPanel::OnEmailChanged(const std::string& text) {
  // Unlike the ID and the name, an email that stops being valid is dropped at once, so Submit
  // cannot save an older one that the field no longer shows.
  const bool ok = UICashOutPanel::IsEmail(text);
  SetPass(EmailPass, ok);
  email = ok ? text : "";
}

void UIRedeemInfoPanel::Submit() {
  ClickBtnAudio();
  // An empty id is accepted only for a game that needs none; name and email are required for every
  // game.
  const bool complete = !email.empty() && !nickName.empty() && (!id.empty() || !NeedsId());
  if (!complete) {
    Redeem::Toast("请输入正确的信息");
    return;
  }
  PlayerCashData* details = MyUserData::Instance().GetPlayerCashData(m_item.type);
  {
    // The four writes share one transaction, and the inner braces end it before the success
    // message appears.
    StoreTransaction scope;
    details->AwardType = m_item.type;
    details->ID = id;
    details->Name = nickName;
    details->Emile = email;
  }
  Redeem::Toast("成功！");
}

void UIRedeemInfoPanel::TryRedeem() {
  ClickBtnAudio();
  // The button can still be clicked while the board scales out, and a second click would open
  // another UIRedeemNowPanel.
  if (m_hiding) return;
  // The amounts are read again instead of using needIsFull and starIsFull, since the player's
  // balance may have changed after InitPanel. The checks run in the order amount, stars, details,
  // and only the first one that fails is reported.
  const double have = m_item.Have();
  const int need = m_item.Need();
  if (!(need > 0 && have >= need)) {
    Redeem::Toast(m_item.isSkin ? "碎片不足" : (m_item.package.CashType == 1 ? "钻石不足" : "金币不足"));
    return;
  }
  const int starNeed = m_item.Stars();
  if (!(starNeed > 0 && MyUserData::Instance().playerData->StarNum.Value() >= starNeed)) {
    Redeem::Toast("幸运星不足");
    return;
  }
  // Only saved details count here. Text that was typed but not submitted leads to the same message
  // as an empty form.
  const PlayerCashData* saved = Redeem::SavedDetails(m_item.type);
  if (!saved || saved->Emile.Value().empty()) {
    Redeem::Toast("请输入正确的信息");
    return;
  }
  const RedeemItem item = m_item;
  // The next window is opened directly rather than as Hide's follow-up, so it is already there
  // while this board scales out.
  UIRedeemNowPanel::OpenPanel(item);
  Hide();
}
