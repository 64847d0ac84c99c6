/*
 * Runs the balloon box from offer to payout. OpenPanel calls SetData, which picks the prize and
 * amount and chooses between the ad button and the free get button; Start wires the buttons. Both
 * ways of taking the offer, and the tutorial's tap, meet in TakeFragments, which stores the
 * payment, starts the flight and calls Finish. m_done is the shared latch: SetData clears it,
 * Finish sets it, and while it is set further taps do nothing.
 */
#include "game/ui/panels/prize/UIBalloonBoxPanel.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/ads/InsertADPacing.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PrizeFragments.h"
#include "game/data/StoreTransaction.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

GuideData& Flags() { return MyUserData::Instance().playerData->GuideData; }

// A missing object gives the world origin. The rect is synced before the read so that the position
// reflects its current layout.
glm::vec3 PosOf(engine::SceneObject* o) {
  if (!o) return glm::vec3(0.0f);
  if (auto* rect = engine::ui::RectTransform::Find(*o)) rect->Sync();
  return o->GetTransform().GetPosition();
}

UIBalloonBoxPanel* Open() {
  UIMgr* mgr = UIMgr::Ins();
  return mgr ? dynamic_cast<UIBalloonBoxPanel*>(mgr->GetUIByPath(UIBalloonBoxPanel::kKey)) : nullptr;
}
}  // namespace

UIBalloonBoxPanel* UIBalloonBoxPanel::OpenPanel() {
  auto* panel = OpenUI<UIBalloonBoxPanel>(kKey);
  if (panel) panel->SetData();
  return panel;
}

// The step is due while Guide_Balloon is 0, the same test SetData uses to show the get button.
// Keep the two alike, or the tutorial would point at a hidden button.
void UIBalloonBoxPanel::RegisterGuideSteps() {
  GuideSteps::Register(
      {.host = "UIBalloonBoxPanel",
       .name = kGuideStep,
       .order = 0,
       .windowClass = "UIBalloonBoxPanel",
       .due = [] { return !UIMainPanel::IsChina() && Flags().Guide_Balloon.Value() == 0; },
       .run = [] {
         UIBalloonBoxPanel* box = Open();
         ScaleButton* get = box ? box->GetBtn.Get() : nullptr;
         // Returning false reports that the step was not shown, here because the window or its
         // button is not there.
         if (!get) return false;
         GuideStruct g;
         g.isBlack = false;
         g.pos = &get->GetObject();
         g.HandImgPos = &get->GetObject();
         g.showPos = 2;
         g.showWards = "";
         // The tutorial can outlive the window, so its action holds a weak reference and checks it
         // at the tap.
         engine::WeakRef<UIBalloonBoxPanel> ref(box);
         g.maskBtnAction = [ref] {
           Send("teach_stepcount_10");
           if (UIBalloonBoxPanel* b = ref.Get()) {
             b->ClickBtnAudio();
             b->TakeFragments(true);
           }
         };
         return GuideSteps::Show(kGuideStep, g) != nullptr;
       }});
}

void UIBalloonBoxPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  ADBtn = f.Get<ScaleButton>("ADBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  GetBtn = f.Get<ScaleButton>("GetBtn");
  EntityName = f.Get<engine::ui::Text>("EntityName");
  EntityNumber = f.Get<engine::ui::Text>("EntityNumber");
  EntityImg = f.Get<engine::ui::Image>("EntityImg");
  Board = f.Get("Board");
}

// Prepares a fresh offer at each opening, so everything left from an earlier one is set again
// here, m_done and hasInsertAD included.
void UIBalloonBoxPanel::SetData() {
  m_done = false;
  PlayEffect(kOpenSound);
  HoldPause();
  const bool first = Flags().Guide_Balloon.Value() == 0 && !UIMainPanel::IsChina();
  // Exactly one way to take the offer is visible. The first balloon also hides the close button,
  // so it has to be taken.
  if (ScaleButton* b = ADBtn.Get()) b->GetObject().SetActive(!first);
  if (ScaleButton* b = CloseBtn.Get()) b->GetObject().SetActive(!first);
  if (ScaleButton* b = GetBtn.Get()) b->GetObject().SetActive(first);
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
  // Without a weight config the offer falls back to type 0. Type and amount are kept in fields
  // because TakeFragments pays exactly what was shown.
  entityType = GameConfigMgr::WeightConfig ? GameConfigMgr::WeightConfig->GetEntityFragType(0) : 0;
  fragCount = PrizeFragments::OfferAmount(entityType);
  if (engine::ui::Image* img = EntityImg.Get()) img->SetSprite(PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(entityType));
  if (engine::ui::Text* t = EntityNumber.Get()) t->SetText("x" + DiceCtrlCenter::FragToNumber(fragCount));
  const EntityBaseData* base = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetEntityBaseData(entityType) : nullptr;
  if (engine::ui::Text* t = EntityName.Get()) t->SetKey(base ? base->Name : "");
  Send(ICPlayerGroup::Pick("ad_old_GiftBalloon_show", "ad_new_GiftBalloon_show"));
  hasInsertAD = false;
  // The pacing check is made once, at opening. Its answer is remembered for the close button and
  // also decides whether the interstitial is loaded now, which gives it time to arrive.
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing())
    hasInsertAD = center->Pacing().CheckPlayInsertAD(center->IsChina, MyUserData::Instance().IsOldUser(),
                                                     MyUserData::Instance().playerData->PlayGameData.lenght.Value(),
                                                     GetScene().GetRandom());
  if (hasInsertAD)
    if (ADMgr* hub = ADMgr::Instance()) {
      auto request = std::make_shared<ADStruct>();
      request->aDHandle = ADHandle::LOAD_INSERT;
      request->adInfo = kInsertADInfo;
      hub->LoadInsertAD(request);
    }
  // The first balloon: the tutorial points at the get button once the window is up.
  if (first) {
    engine::WeakRef<UIBalloonBoxPanel> self(this);
    // 0.35 s is slightly longer than the board's 0.3 s pop-in, so the step reads the button's
    // position after the board has reached full size.
    GetScene().GetScheduler().After(this, 0.35, [self] {
      if (self) GuideSteps::RunStep("UIBalloonBoxPanel", kGuideStep);
    });
  }
}

void UIBalloonBoxPanel::Start() {
  engine::WeakRef<UIBalloonBoxPanel> self(this);
  if (ScaleButton* b = ADBtn.Get()) {
    // A placement already set on the button wins; the default only fills an empty one.
    if (b->ADInfo.empty()) b->ADInfo = kAdInfo;
    if (ADMgr* hub = ADMgr::Instance()) {
      auto request = std::make_shared<ADStruct>();
      request->aDHandle = ADHandle::LOAD_REWARD;
      request->adInfo = b->ADInfo;
      hub->LoadAwardAD(request);
    }
    b->SuccessShowBack = [] { Send("ad_GiftBalloon_success"); };
    // This callback belongs to the tap itself, while onClick below belongs to the finished ad.
    // Paying out here would hand over the fragments before the ad was watched.
    b->AnalysisCallBack = [self] {
      Send(ICPlayerGroup::Pick("ad_old_GiftBalloon_click", "ad_new_GiftBalloon_click"));
      if (UIBalloonBoxPanel* p = self.Get()) p->ClickBtnAudio();
    };
    b->onClick.AddListener([self] {
      Send("ad_GiftBalloon_complete");
      if (UIBalloonBoxPanel* p = self.Get()) p->TakeFragments(false);
    });
  }
  if (ScaleButton* b = GetBtn.Get())
    b->onClick.AddListener([self] {
      UIBalloonBoxPanel* p = self.Get();
      if (!p) return;
      p->ClickBtnAudio();
      p->TakeFragments(true);
    });
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      UIBalloonBoxPanel* p = self.Get();
      // Checked before the sound and the ad panel, so a second tap during the shrink cannot bring
      // up another interstitial.
      if (!p || p->m_done) return;
      p->CloseBtnAudio();
      // The interstitial needs the pacing check's consent or restricted mode, and a hook that has
      // been set. The window finishes in either case.
      if ((p->hasInsertAD || UIMainPanel::IsChina()) && RewardHooks::OpenADBreakPanel)
        RewardHooks::OpenADBreakPanel(kInsertADInfo);
      p->Finish();
    });
}

void UIBalloonBoxPanel::TakeFragments(bool first) {
  if (m_done) return;
  int32_t payment = 0;
  {
    // The first-balloon flag and the payment share one transaction, so they are stored together. A
    // failed commit zeroes the payment, and then neither the flight nor the settling below takes
    // place.
    StoreTransaction scope;
    if (first) Flags().Guide_Balloon = 1;
    payment = PrizeFragments::Decide(entityType, fragCount, first ? "first balloon box" : "balloon box ad");
    if (!scope.Commit()) payment = 0;
  }
  if (payment == 0) CM_LOG_ERROR("UI", "balloon box: the fragments could not be stored");
  else
    FlyRewards::Start(FlyEffectType::EntityFragFly, PosOf(EntityImg ? &EntityImg->GetObject() : nullptr), true, [payment] {
      MyUserData::Instance().Ledger().Settle(payment);
      if (UIMainPanel* main = UIMainPanel::Current()) main->RefreshEntityBadge();
    });
  // Runs after a failed store too, so the player is never left with a window that cannot pay.
  Finish();
}

void UIBalloonBoxPanel::Finish() {
  if (m_done) return;
  // Set before the shrink starts, not when it ends, so that taps in those 0.3 s are ignored.
  m_done = true;
  engine::WeakRef<UIBalloonBoxPanel> self(this);
  // The main screen is refreshed even if the window has already gone. Close comes first, so
  // CheckGuide runs after the window has been told to close.
  auto done = [self] {
    if (UIBalloonBoxPanel* p = self.Get()) p->Close();
    if (UIMainPanel* main = UIMainPanel::Current()) {
      main->RefreshLuckyChanceBox();
      main->CheckGuide();
    }
  };
  engine::SceneObject* board = Board.Get();
  // With no board there is no tween to wait for, so the closing steps run at once.
  if (!board) {
    done();
    return;
  }
  engine::Tweens::Scale(board, 0.0f, 0.3f).OnComplete(done);
}
