/*
 * Offers gems for a cube, with the amount and the buttons chosen by cube number, ads left and
 * whether the cube is new. InitPanel stores isFirst and GetNumber before DrawBase reads them, and
 * DiaCount then stays the base for the whole offer. The get and close buttons pay that base, while
 * the free button and a watched ad go through Multiply to a rate and SpinAndPay. A guide can
 * trigger the same actions as the buttons, so each path claims the payout first.
 */
#include "game/ads/AdPlacements.h"
#include "game/ui/panels/rewards/UIDiaChancePanel.h"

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

UIDiaChancePanel* UIDiaChancePanel::OpenPanel(int number, bool first) {
  // Both arguments travel with the queued offer, because `first` decides its amount and its
  // events.
  if (auto* busy = WaitIfBusy(UIResourcePath::UIDiaChancePanel, [number, first] { OpenPanel(number, first); })) return static_cast<UIDiaChancePanel*>(busy);
  auto* panel = OpenUI<UIDiaChancePanel>(UIResourcePath::UIDiaChancePanel);
  if (!panel) return nullptr;
  panel->InitPanel(number, first);
  PausePlay(*panel);
  return panel;
}

void UIDiaChancePanel::Awake() {
  // The shared fields are bound first; only the two extra ones of this layout follow.
  UIChancePanelBase::Awake();
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  rolllist = fields.Get("rolllist");
  FreeBtn = fields.Get<ScaleButton>("FreeBtn");
}

void UIDiaChancePanel::Start() {
  UIChancePanelBase::Start();
  engine::WeakRef<UIDiaChancePanel> self(this);
  BindButton(CloseBtn, [self] {
    // DiaCount is read at the tap, so a refusal pays the amount the window is showing.
    if (auto* p = self.Get()) p->Refuse([p] { p->Pay(p->DiaCount); });
  });
  BindButton(FreeBtn, [self] {
    auto* p = self.Get();
    if (!p || !p->BeginPayout()) return;
    // Also keeps the delayed close button from appearing, as its timer tests this flag.
    p->clickADBtn = true;
    p->ClickBtnAudio();
    p->Multiply();
  });
  BindButton(GetBtn, [self] {
    auto* p = self.Get();
    if (!p || !p->BeginPayout()) return;
    p->clickADBtn = true;
    p->ClickBtnAudio();
    p->Pay(p->DiaCount);
    p->Hide();
  });
}

UIChancePanelBase::ADEvents UIDiaChancePanel::Events() const {
  if (isFirst)
    return {"ad_old_NewCubeGem_show", "ad_new_NewCubeGem_show", "ad_old_NewCubeGem_click",
            "ad_new_NewCubeGem_click", "ad_NewCubeGem_success", "ad_128FreeGoldGem_complete"};
  return {"ad_old_128FreeGoldGem_show", "ad_new_128FreeGoldGem_show", "ad_old_128FreeGoldGem_click",
          "ad_new_128FreeGoldGem_click", "ad_128FreeGoldGem_success", "ad_128FreeGoldGem_complete"};
}

// Depends on isFirst and GetNumber, so it must run after InitPanel has set them. Missing config,
// or a new cube without a table entry, gives 0.
float UIDiaChancePanel::DrawBase() const {
  const BaseConfig* base = GameConfigMgr::BaseConfig.get();
  if (!base) return 0.0f;
  if (isFirst) {
    const AwardBaseData* award = base->GetNewCubeAwardData(GetNumber);
    return award ? static_cast<float>(award->AwardCount) : 0.0f;
  }
  const float gems = static_cast<float>(MyUserData::Instance().playerData->DiaNum.Value());
  const float need = static_cast<float>(base->GetGameCoinMinNeedDia());
  // A ratio of gems held to gems needed picks the amount; a missing weight table counts as 0 and
  // leads to the fallback.
  float count = GameConfigMgr::WeightConfig ? GameConfigMgr::WeightConfig->GetBigDollarCount(gems / need) : 0.0f;
  // The fallback pays a fraction of what is still lacking: with 100 needed, 60 held and a factor
  // of 0.1 the base is 4.
  if (count <= 0.0f && GameConfigMgr::constData)
    count = GameConfigMgr::constData->CoinDiaSkinBaseValue[0] * (need - gems);
  return count;
}

void UIDiaChancePanel::InitPanel(int number, bool first) {
  BeginOffer();
  isFirst = first;
  GetNumber = number;
  ShowAnim();
  SetActive(CloseBtn, false);
  const int ads = ADNumber();
  engine::WeakRef<UIDiaChancePanel> self(this);
  // Tested before cube 5, so a lack of ads wins over the free multiplier: cube 5 with 0 ads gets
  // the plain get button. Cube 4 gets that button even with ads left.
  if (number == 4 || ads <= 0) {
    SetActive(rolllist, false);
    SetActive(FreeBtn, false);
    SetActive(ADBtn, false);
    SetActive(GetBtn, true);
    // The guide is only for cube 4 with ads left; when the button shows merely because ads ran
    // out, no hand points at it.
    if (number == 4 && ads > 0)
      OpenGuide(GetBtn, [self] {
        auto* p = self.Get();
        if (!p || !p->BeginPayout()) return;
        p->ClickBtnAudio();
        p->Pay(p->DiaCount);
        p->Hide();
      });
  } else if (number == 5) {
    SetActive(FreeBtn, true);
    SetActive(ADBtn, false);
    SetActive(GetBtn, false);
    // The guide's action repeats the free button's steps; whichever is tapped first claims the
    // payout and the other does nothing.
    OpenGuide(FreeBtn, [self] {
      auto* p = self.Get();
      if (!p || !p->BeginPayout()) return;
      p->clickADBtn = true;
      p->ClickBtnAudio();
      p->Multiply();
    });
  } else {
    SetActive(FreeBtn, false);
    SetActive(GetBtn, false);
    SetActive(ADBtn, true);
    // The no-thanks button comes late, and only if the offer is still undecided. A payout begun
    // within the 3 s keeps it hidden while the reel turns.
    GetScene().GetScheduler().After(this, kCloseDelay, [self] {
      auto* p = self.Get();
      if (p && !p->clickADBtn && !p->PayoutStarted()) SetActive(p->CloseBtn, true);
    });
    // A repeated offer below cube 7, such as cube 6, shows the ad button but sends no show event.
    if (isFirst || number >= 7) SendShow();
  }
  if (engine::ui::Image* img = cubeImg.Get()) img->SetSprite(atlas, "Cube" + std::to_string(number));
  // Drawn once per offer; the label, the rate lookup and each payment use this stored value.
  DiaCount = DrawBase();
  // Gems are paid in whole units, so the window shows whole units.
  if (Number) Number->SetText(PlusInt(DiaCount));
  LoadInsertAD();
}

// The 0.4 s delay outlasts the 0.3 s opening animation, so the hand points at a button that has
// reached its place. `action` has to claim the payout itself, since the guide can stay open while
// the real button is tapped.
void UIDiaChancePanel::OpenGuide(const engine::WeakRef<ScaleButton>& target, std::function<void()> action) {
  engine::WeakRef<UIDiaChancePanel> self(this);
  engine::WeakRef<ScaleButton> hand = target;
  GetScene().GetScheduler().After(this, kGuideDelay, [self, hand, action] {
    UIDiaChancePanel* p = self.Get();
    // A player who tapped within the delay needs no guide any more, and a guide over a turning
    // reel would only block the view.
    if (!p || !RewardHooks::OpenGuidePanel || p->PayoutStarted()) return;
    GuideStruct guide;
    guide.pos = &p->GetObject();
    if (ScaleButton* b = hand.Get()) guide.HandImgPos = &b->GetObject();
    guide.showPos = 2;
    guide.maskBtnAction = action;
    RewardHooks::OpenGuidePanel(guide);
  });
}

void UIDiaChancePanel::OnADWatched() {
  clickADBtn = true;
  // Awake gave the button kGemRepeated before any offer was known; from here on the code follows
  // the kind of offer.
  if (ScaleButton* ad = ADBtn.Get()) ad->ADInfo = isFirst ? AdPlacements::kGemFirst : AdPlacements::kGemRepeated;
  Multiply();
  Send(Events().complete);
}

// Callers must have claimed the payout, because neither branch checks it.
void UIDiaChancePanel::Multiply() {
  if (isFirst)
    GetFirst();
  else
    GetOther();
}

// The rate of a new cube depends on its number, not on the amount. The buttons go first, so
// nothing can be tapped while the reel turns.
void UIDiaChancePanel::GetFirst() {
  SetActive(CloseBtn, false);
  SetActive(FreeBtn, false);
  SetActive(ADBtn, false);
  if (Number) Number->SetText(PlusInt(DiaCount));
  const RateWeightConfig* rates = GameConfigMgr::RateWeightConfig.get();
  float rate = 1.0f;
  // A zero base takes a rate of its own. The reel still spins, but zero times any finite rate
  // books nothing.
  if (rates) rate = DiaCount <= 0.0f ? rates->GetCushCubeDiaRate() : rates->GetNewCubeDiaRate(GetNumber);
  engine::WeakRef<UIDiaChancePanel> self(this);
  SpinAndPay(DiaCount, rate, PlusInt);
}

void UIDiaChancePanel::GetOther() {
  SetActive(CloseBtn, false);
  SetActive(FreeBtn, false);
  SetActive(ADBtn, false);
  // The base is the one the window shows since it opened: drawing it again here paid another
  // amount than the one the player saw multiplied.
  const RateWeightConfig* rates = GameConfigMgr::RateWeightConfig.get();
  // Stays 1 without a rate table. Otherwise the whole part of the base picks the rate, so 8.6 is
  // looked up as 8.
  float rate = 1.0f;
  if (rates)
    rate = DiaCount <= 0.0f ? rates->GetCushCubeDiaRate()
                            : rates->GetBigCubeDollarRate(static_cast<int>(std::trunc(DiaCount)));
  engine::WeakRef<UIDiaChancePanel> self(this);
  SpinAndPay(DiaCount, rate, PlusInt);
}

int32_t UIDiaChancePanel::DecidePayment(float amount) {
  // Whole units are paid: the integer part.
  const double whole = std::trunc(static_cast<double>(amount));
  // Zero and negative amounts make no ledger entry; the returned 0 tells FlyDecided to skip the
  // icons.
  if (whole <= 0.0) return 0;
  return MyUserData::Instance().Ledger().Decide(PaymentKind::Dia, whole, "gem window");
}

void UIDiaChancePanel::Pay(float amount) { PayNow(amount); }

// Play stays paused until the board has shrunk, as the hold is released only in the callback.
void UIDiaChancePanel::Hide() {
  if (!BeginHide()) return;
  engine::WeakRef<UIDiaChancePanel> self(this);
  HideAnim([self] {
    UIDiaChancePanel* p = self.Get();
    if (!p) return;
    // Only a new cube announces itself; a repeated offer closes without the event.
    if (p->isFirst) EventManager::PostEvent(EventKey::NewCubeNumber);
    p->Close();
    RecoverPlay(*p);
    MainCheckGuide();
  });
}
