/*
 * Offers a gift-card amount that the player can take as it is or multiply on the reel after a
 * rewarded ad. InitPanel picks the base amount and which buttons show. CloseBtn and GetBtn pay
 * that base through Pay, while a watched ad goes through OnADWatched and Get to SpinAndPay.
 * OpenPanel pauses play and Hide recovers it, so a window that has opened must be closed through
 * Hide.
 */
#include "game/ui/panels/rewards/UIAmazonChancePanel.h"

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIAmazonChancePanel* UIAmazonChancePanel::OpenPanel(bool bigCube, bool first) {
  // When the window is busy, the request is kept with both its arguments and repeated later. The
  // pointer returned is the busy window, still showing its own offer, so InitPanel must not run on
  // it here.
  if (auto* busy = WaitIfBusy(UIResourcePath::UIAmazonChancePanel, [bigCube, first] { OpenPanel(bigCube, first); })) return static_cast<UIAmazonChancePanel*>(busy);
  auto* panel = OpenUI<UIAmazonChancePanel>(UIResourcePath::UIAmazonChancePanel);
  if (!panel) return nullptr;
  panel->InitPanel(bigCube, first);
  PausePlay(*panel);
  return panel;
}

std::string UIAmazonChancePanel::AmountText(float value) { return "+" + LogicMgr::ToNumber(value, false, false, 1); }

void UIAmazonChancePanel::Start() {
  UIChancePanelBase::Start();
  engine::WeakRef<UIAmazonChancePanel> self(this);
  BindButton(CloseBtn, [self] {
    // Refusing the multiplier still pays the base amount.
    if (auto* p = self.Get()) p->Refuse([p] { p->Pay(p->amazonCount); });
  });
  BindButton(GetBtn, [self] {
    auto* p = self.Get();
    // Nothing is paid unless BeginPayout agrees, so a tap it turns down has no effect.
    if (!p || !p->BeginPayout()) return;
    p->isClick = true;
    p->Pay(p->amazonCount);
    p->Hide();
  });
}

UIChancePanelBase::ADEvents UIAmazonChancePanel::Events() const {
  if (isBigCube)
    return {"ad_old_128BigCube_show", "ad_new_128BigCube_show", "ad_old_128BigCube_click",
            "ad_new_128BigCube_click", "ad_128BigCube_success", "ad_128BigCube_complete"};
  return {"ad_old_AmazonBubble_show", "ad_new_AmazonBubble_show", "ad_old_AmazonBubble_click",
          "ad_new_AmazonBubble_click", "ad_AmazonBubble_success", "ad_AmazonBubble_complete"};
}

void UIAmazonChancePanel::InitPanel(bool bigCube, bool first) {
  BeginOffer();
  isBigCube = bigCube;
  isFirst = first;
  ShowAnim();
  SetActive(CloseBtn, false);
  if (isFirst) {
    amazonCount = kFirstAmount;
  } else {
    // Without both configs the offer stays 0.
    amazonCount = 0.0f;
    if (GameConfigMgr::WeightConfig && GameConfigMgr::BaseConfig) {
      PlayerData& data = *MyUserData::Instance().playerData;
      std::vector<CashOutNeed> requests;
      data.GameCashOutDatas.ForEach([&requests](const GameCashOutData& r) {
        requests.push_back({r.NeedType.Value(), r.NeedNumber.Value()});
        return true;
      });
      // The ratio is the current gift-card balance over the cash-out minimum, which takes the
      // player's existing requests into account. A balance of 25 against a minimum of 100 gives
      // 0.25, and the weights are picked by that.
      const float ratio = data.AmazonNum.Value() / static_cast<float>(GameConfigMgr::BaseConfig->GetCashOutMin(4, requests));
      amazonCount = isBigCube ? GameConfigMgr::WeightConfig->GetBigAmazonCount(ratio)
                              : GameConfigMgr::WeightConfig->GetBubbleAmazonCount(ratio);
    }
  }
  // With no ad available or on a first offer, the only way out is GetBtn: CloseBtn was hidden
  // above and is shown again only in the other branch.
  if (ADNumber() <= 0 || isFirst) {
    SetActive(RollMachineObj, false);
    SetActive(ADBtn, false);
    SetActive(GetBtn, true);
  } else {
    SetActive(RollMachineObj, true);
    SetActive(ADBtn, true);
    SetActive(CloseBtn, true);
    SetActive(GetBtn, false);
  }
  SendShow();
  // The gift card pays fractions (0.8 is a real offer): shown as it is paid, not as "+0".
  if (Number) Number->SetText(amazonCount == std::trunc(amazonCount) ? PlusInt(amazonCount) : AmountText(amazonCount));
  LoadInsertAD();
}

void UIAmazonChancePanel::OnADWatched() {
  Get();
  Send(Events().complete);
  isClick = true;
}

void UIAmazonChancePanel::Get() {
  SetActive(ADBtn, false);
  SetActive(CloseBtn, false);
  const RateWeightConfig* rates = GameConfigMgr::RateWeightConfig.get();
  // With no rate config the reel pays the base amount times 1.
  float rate = 1.0f;
  if (rates) {
    // Rates are looked up by the whole part only, so 2.7 uses the entry for 2 and 0.8 the entry
    // for 0. SpinAndPay still receives the full fraction.
    const int whole = static_cast<int>(std::trunc(amazonCount));
    if (amazonCount <= 0.0f)
      rate = rates->GetCushCubeCoinRate();
    else
      rate = isBigCube ? rates->GetBigCubeAmazonRate(whole) : rates->GetBubbleAmazonRate(whole);
  }
  engine::WeakRef<UIAmazonChancePanel> self(this);
  SpinAndPay(amazonCount, rate, AmountText);
}

int32_t UIAmazonChancePanel::DecidePayment(float amount) {
  // An empty offer returns 0 without asking the ledger for a decision.
  if (amount <= 0.0f) return 0;
  return MyUserData::Instance().Ledger().Decide(PaymentKind::Amazon, amount, "gift-card window");
}

void UIAmazonChancePanel::Pay(float amount) { PayNow(amount); }

void UIAmazonChancePanel::Hide() {
  // Later calls stop here if BeginHide refuses, so the closing steps are not started again.
  if (!BeginHide()) return;
  RecoverPlay(*this);
  engine::WeakRef<UIAmazonChancePanel> self(this);
  HideAnim([self] {
    UIAmazonChancePanel* p = self.Get();
    if (!p) return;
    p->Close();
    RecoverPlay(*p);
    // Runs last, after Close, so the next tutorial step starts with this window out of the way.
    MainCheckGuide();
  });
}
