/*
 * Pays a table amount for a cube in dollars, either plain or multiplied by the reel. InitPanel
 * picks the buttons from the cube number and the ads left, then stores the table amount in
 * DiaCount. PayBase books that amount directly, while Get finds a rate and passes both to
 * SpinAndPay. The buttons, the guide and the watched ad all claim the payout before they reach
 * either method, and Hide ends the offer.
 */
#include "game/ui/panels/rewards/UIDollarsChancePanel.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/rewards/RewardHooks.h"

UIDollarsChancePanel* UIDollarsChancePanel::OpenPanel(int number) {
  // While an earlier dollar offer is paying or closing, this one waits and the caller receives the
  // busy window, which still shows the earlier cube.
  if (auto* busy = WaitIfBusy(UIResourcePath::UIDollarsChancePanel, [number] { OpenPanel(number); })) return static_cast<UIDollarsChancePanel*>(busy);
  auto* panel = OpenUI<UIDollarsChancePanel>(UIResourcePath::UIDollarsChancePanel);
  if (!panel) return nullptr;
  panel->InitPanel(number, false);
  PausePlay(*panel);
  return panel;
}

void UIDollarsChancePanel::Awake() {
  UIChancePanelBase::Awake();
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  rolllist = fields.Get("rolllist");
  FreeBtn = fields.Get<ScaleButton>("FreeBtn");
}

void UIDollarsChancePanel::Start() {
  UIChancePanelBase::Start();
  engine::WeakRef<UIDollarsChancePanel> self(this);
  BindButton(CloseBtn, [self] {
    // PayBase runs inside Refuse, after the possible ad break and before the window hides.
    if (auto* p = self.Get()) p->Refuse([p] { p->PayBase(); });
  });
  BindButton(FreeBtn, [self] {
    auto* p = self.Get();
    if (!p || !p->BeginPayout()) return;
    p->clickADBtn = true;
    p->ClickBtnAudio();
    p->Get();
  });
  BindButton(GetBtn, [self] {
    auto* p = self.Get();
    // The guide of cube 4 runs the same steps, so this claim decides which of the two taps pays.
    if (!p || !p->BeginPayout()) return;
    p->clickADBtn = true;
    p->ClickBtnAudio();
    p->PayBase();
    p->Hide();
  });
}

UIChancePanelBase::ADEvents UIDollarsChancePanel::Events() const {
  return {"ad_old_NewCubeMultiReward_show", "ad_new_NewCubeMultiReward_show", "ad_old_NewCubeMultiReward_click",
          "ad_new_NewCubeMultiReward_click", "ad_NewCubeMultiReward_success", "ad_NewCubeMultiReward_complete"};
}

// The second argument has no name and no effect here; OpenPanel passes false.
void UIDollarsChancePanel::InitPanel(int number, bool) {
  BeginOffer();
  ShowAnim();
  SetActive(CloseBtn, false);
  const int ads = ADNumber();
  // Cube 4 gets the plain button even with ads left, and so does any cube once ads run out. Cube 5
  // with 0 ads therefore lands here and not in the free branch.
  if (number == 4 || ads <= 0) {
    // The show event is sent in each of the three branches, so it also counts windows that offer
    // no ad.
    SendShow();
    SetActive(rolllist, false);
    SetActive(FreeBtn, false);
    SetActive(ADBtn, false);
    SetActive(GetBtn, true);
    // Without ads the get button is the ordinary way out, so the guide is kept for cube 4 with ads
    // left.
    if (number == 4 && ads > 0) {
      engine::WeakRef<UIDollarsChancePanel> self(this);
      OpenGuide(GetBtn, [self] {
        auto* p = self.Get();
        if (!p || !p->BeginPayout()) return;
        p->ClickBtnAudio();
        p->PayBase();
        p->Hide();
      });
    }
  } else if (number == 5) {
    SendShow();
    SetActive(FreeBtn, true);
    SetActive(ADBtn, false);
    SetActive(GetBtn, false);
    engine::WeakRef<UIDollarsChancePanel> self(this);
    // Leads to the same multiplied payout as the free button, without an ad.
    OpenGuide(FreeBtn, [self] {
      auto* p = self.Get();
      if (!p || !p->BeginPayout()) return;
      p->clickADBtn = true;
      p->ClickBtnAudio();
      p->Get();
    });
  } else {
    SetActive(FreeBtn, false);
    SetActive(GetBtn, false);
    SetActive(ADBtn, true);
    // Refusing is possible from the start, while the gem window brings this button in after a
    // delay.
    SetActive(CloseBtn, true);
    SendShow();
  }
  if (engine::ui::Image* img = cubeImg.Get()) img->SetSprite(atlas, "Cube" + std::to_string(number));
  GetNumber = number;
  const AwardBaseData* award = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetNewCubeAwardData(GetNumber) : nullptr;
  // A cube without a table entry has base 0: the label reads "+0" and the plain payout books
  // nothing, but the window still closes as usual.
  DiaCount = award ? static_cast<float>(award->AwardCount) : 0.0f;
  if (Number) Number->SetText(PlusInt(DiaCount));
  LoadInsertAD();
}

// Waits 0.4 s, longer than the 0.3 s pop-in, so the target button is at rest when the hand
// appears. The timer keeps weak references and tests them again when it fires, because the window
// may have closed by then.
void UIDollarsChancePanel::OpenGuide(const engine::WeakRef<ScaleButton>& target, std::function<void()> action) {
  engine::WeakRef<UIDollarsChancePanel> self(this);
  engine::WeakRef<ScaleButton> hand = target;
  GetScene().GetScheduler().After(this, kGuideDelay, [self, hand, action] {
    UIDollarsChancePanel* p = self.Get();
    // Without a guide hook, or once a payout has begun, the window goes on without a hand.
    if (!p || !RewardHooks::OpenGuidePanel || p->PayoutStarted()) return;
    GuideStruct guide;
    guide.isBlack = false;
    guide.pos = &p->GetObject();
    if (ScaleButton* b = hand.Get()) guide.HandImgPos = &b->GetObject();
    guide.showPos = 2;
    guide.maskBtnAction = action;
    RewardHooks::OpenGuidePanel(guide);
  });
}

void UIDollarsChancePanel::OnADWatched() {
  clickADBtn = true;
  // The payment is decided inside this call, before the complete event goes out.
  Get();
  Send(Events().complete);
}

// Expects a claimed payout. Hiding all four buttons leaves the spinning reel as the only thing on
// offer.
void UIDollarsChancePanel::Get() {
  SetActive(ADBtn, false);
  SetActive(CloseBtn, false);
  SetActive(FreeBtn, false);
  SetActive(GetBtn, false);
  const RateWeightConfig* rates = GameConfigMgr::RateWeightConfig.get();
  float rate = 1.0f;
  // The rate goes by cube number: a table amount of 30 with a rate of 2 counts up from "+30" to
  // "+60" and books 60. A zero base uses a separate rate, which only affects where the reel stops.
  if (rates) rate = DiaCount <= 0.0f ? rates->GetCushCubeCoinRate() : rates->GetNewCubeDiaRate(GetNumber);
  engine::WeakRef<UIDollarsChancePanel> self(this);
  SpinAndPay(DiaCount, rate, PlusInt);
}

void UIDollarsChancePanel::PayBase() { Pay(DiaCount); }

// Called for both the base and the multiplied amount, so each is cut to whole units on its own: 15
// times 1.5 is 22.5 and books 22.
int32_t UIDollarsChancePanel::DecidePayment(float amount) {
  // Whole units are paid: the integer part.
  const double whole = std::trunc(static_cast<double>(amount));
  if (whole <= 0.0) return 0;
  return MyUserData::Instance().Ledger().Decide(PaymentKind::Dollar, whole, "dollar window");
}

void UIDollarsChancePanel::Pay(float amount) { PayNow(amount); }

void UIDollarsChancePanel::Hide() {
  if (!BeginHide()) return;
  // The pause ends as the board starts to shrink, so play goes on behind the closing animation.
  RecoverPlay(*this);
  engine::WeakRef<UIDollarsChancePanel> self(this);
  HideAnim([self] {
    UIDollarsChancePanel* p = self.Get();
    if (!p) return;
    // Posted for each closed offer, before Close and before the guide check.
    EventManager::PostEvent(EventKey::NewCubeNumber);
    p->Close();
    RecoverPlay(*p);
    MainCheckGuide();
  });
}
