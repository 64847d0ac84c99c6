/*
 * Shows a coin amount worked out from the player's balance and pays it plain or multiplied.
 * OpenPanel queues the offer or fills the window through InitPanel, which fixes coinCount; later
 * steps reuse that value and do not compute it again. The close and get buttons pay it through
 * Pay, while a watched ad reaches Get, which picks a rate and hands over to SpinAndPay. Both
 * routes meet in DecidePayment, where the amount is cut to whole coins, and end in Hide.
 */
#include "game/ui/panels/rewards/UICoinChancePanel.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UICoinChancePanel* UICoinChancePanel::OpenPanel(int number) {
  // The queued lambda keeps only the cube number, so the waiting offer computes its amount from
  // the balance at the time it opens.
  if (auto* busy = WaitIfBusy(UIResourcePath::UICoinChancePanel, [number] { OpenPanel(number); })) return static_cast<UICoinChancePanel*>(busy);
  auto* panel = OpenUI<UICoinChancePanel>(UIResourcePath::UICoinChancePanel);
  if (!panel) return nullptr;
  panel->InitPanel(number);
  PausePlay(*panel);
  return panel;
}

void UICoinChancePanel::Start() {
  UIChancePanelBase::Start();
  engine::WeakRef<UICoinChancePanel> self(this);
  BindButton(CloseBtn, [self] {
    // The inner lambda can use p directly because Refuse runs it before returning.
    if (auto* p = self.Get()) p->Refuse([p] { p->Pay(p->coinCount); });
  });
  // Shown when no ad is left: it pays the base amount, so the player can always go on.
  BindButton(GetBtn, [self] {
    auto* p = self.Get();
    // Shares the claim with the ad and close buttons, so only the first of them pays.
    if (!p || !p->BeginPayout()) return;
    p->ClickBtnAudio();
    p->Pay(p->coinCount);
    p->Hide();
  });
}

UIChancePanelBase::ADEvents UICoinChancePanel::Events() const {
  return {"ad_old_128BigCube_show", "ad_new_128BigCube_show", "ad_old_128BigCube_click",
          "ad_new_128BigCube_click", "ad_128BigCube_success", "ad_128BigCube_complete"};
}

void UICoinChancePanel::InitPanel(int number) {
  BeginOffer();
  ShowAnim();
  // Hidden first for both cases; only the branch with ads left shows it again, as the get button
  // already pays the base.
  SetActive(CloseBtn, false);
  if (ADNumber() <= 0) {
    SetActive(RollMachineObj, false);
    SetActive(ADBtn, false);
    SetActive(GetBtn, true);
  } else {
    SetActive(RollMachineObj, true);
    SetActive(ADBtn, true);
    SetActive(CloseBtn, true);
    SetActive(GetBtn, false);
    SendShow();
  }
  if (engine::ui::Image* img = cubeImg.Get()) img->SetSprite(atlas, "Cube" + std::to_string(number));
  GetNumber = number;
  // Stays 0 when either config is missing. The window then shows "+0" and a plain payout books
  // nothing.
  coinCount = 0.0f;
  if (GameConfigMgr::WeightConfig && GameConfigMgr::BaseConfig) {
    const float coins = static_cast<float>(MyUserData::Instance().playerData->CoinNum.Value());
    const float need = static_cast<float>(GameConfigMgr::BaseConfig->GetGameCoinMinNeedCoin());
    // The lookup goes by the share of the needed coins already held: 50 coins of 200 needed gives
    // 0.25.
    coinCount = GameConfigMgr::WeightConfig->GetBigCoinCount(coins / need);
  }
  if (Number) Number->SetText(PlusInt(coinCount));
  LoadInsertAD();
}

void UICoinChancePanel::OnADWatched() {
  isClick = true;
  // Starts the spin, which books the payment before it returns, so the complete event follows a
  // decided reward.
  Get();
  Send(Events().complete);
}

void UICoinChancePanel::Get() {
  SetActive(ADBtn, false);
  SetActive(CloseBtn, false);
  const RateWeightConfig* rates = GameConfigMgr::RateWeightConfig.get();
  // Without a rate table the base is paid as it is. With one, the rate for a positive base is
  // looked up by its whole part, so 12.7 is looked up as 12.
  float rate = 1.0f;
  if (rates)
    rate = coinCount <= 0.0f ? rates->GetCushCubeCoinRate()
                             : rates->GetBigCubeCoinRate(static_cast<int>(std::trunc(coinCount)));
  engine::WeakRef<UICoinChancePanel> self(this);
  SpinAndPay(coinCount, rate, PlusInt);
}

int32_t UICoinChancePanel::DecidePayment(float amount) {
  // Whole units are paid: the integer part.
  const double whole = std::trunc(static_cast<double>(amount));
  // A base of 0.8 is cut to 0 and returns 0, which FlyDecided takes as nothing to fly.
  if (whole <= 0.0) return 0;
  return MyUserData::Instance().Ledger().Decide(PaymentKind::Coin, whole, "coin window");
}

void UICoinChancePanel::Pay(float amount) { PayNow(amount); }

void UICoinChancePanel::Hide() {
  // Repeated calls stop here, so the closing steps below are set up once per offer.
  if (!BeginHide()) return;
  RecoverPlay(*this);
  engine::WeakRef<UICoinChancePanel> self(this);
  HideAnim([self] {
    UICoinChancePanel* p = self.Get();
    if (!p) return;
    p->Close();
    // Posted only when IsChina holds, unlike the dollar window, which posts it on each close.
    if (IsChina()) EventManager::PostEvent(EventKey::NewCubeNumber);
    RecoverPlay(*p);
    MainCheckGuide();
  });
}
