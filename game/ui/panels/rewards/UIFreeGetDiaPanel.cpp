/*
 * Grants a fixed number of gems in a small window and then returns to the game. OpenPanel hands
 * the new window to InitPanel, which fades and scales it in, pauses play and, once the board is at
 * full size, may put up the guide. The get button and the guide's tap both end in Take, which
 * decides the payment in the ledger and calls Hide. Hide shrinks the board, closes the window and
 * then recovers play. The flags m_taken and m_hiding let Take and Hide do their work once per
 * window.
 */
#include "game/ui/panels/rewards/UIFreeGetDiaPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

namespace {
// Both lambdas hold a weak reference, so a group destroyed during the fade is skipped rather than
// written to.
engine::Tween FadeGroup(engine::ui::CanvasGroup* group, float to, float duration, engine::Component* owner) {
  engine::WeakRef<engine::ui::CanvasGroup> ref(group);
  return engine::Tweens::To<float>([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                                   [ref](float a) {
                                     if (engine::ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                                   },
                                   to, duration, owner);
}
}  // namespace

UIFreeGetDiaPanel* UIFreeGetDiaPanel::OpenPanel() {
  auto* panel = OpenUI<UIFreeGetDiaPanel>(UIResourcePath::UIFreeGetDiaPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UIFreeGetDiaPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
  Board = fields.Get("Board");
  GetBtn = fields.Get<ScaleButton>("GetBtn");
  Number = fields.Get<engine::ui::Text>("Number");
}

void UIFreeGetDiaPanel::Start() {
  engine::WeakRef<UIFreeGetDiaPanel> self(this);
  if (ScaleButton* b = GetBtn.Get())
    b->onClick.AddListener([self] {
      if (auto* p = self.Get()) p->Take(true);
    });
}

void UIFreeGetDiaPanel::InitPanel() {
  if (Number) Number->SetText("+" + std::to_string(kGems));
  if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(0.0f);
    FadeGroup(g, 1.0f, kShowTime, this).SetEase(engine::Ease::Linear);
  }
  engine::WeakRef<UIFreeGetDiaPanel> self(this);
  // Runs when the board has grown in. The get button can be tapped during those 0.3 s, so m_taken
  // is checked here; otherwise the guide would open for gems already taken.
  auto shown = [self] {
    UIFreeGetDiaPanel* p = self.Get();
    if (!p || p->m_taken || UIChancePanelBase::IsChina() || !RewardHooks::OpenGuidePanel) return;
    GuideStruct guide;
    guide.pos = &p->GetObject();
    if (ScaleButton* b = p->GetBtn.Get()) guide.HandImgPos = &b->GetObject();
    guide.showPos = 2;
    guide.maskBtnAction = [self] {
      if (auto* q = self.Get()) q->Take(false);
    };
    RewardHooks::OpenGuidePanel(guide);
  };
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack).OnComplete(shown);
  } else {
    shown();
  }
  UIChancePanelBase::PausePlay(*this);
}

void UIFreeGetDiaPanel::Take(bool flyGems) {
  if (m_taken) return;
  m_taken = true;
  UIChancePanelBase::Send("teach_stepcount_2");
  UIChancePanelBase::Send("play_FreeGem3000");
  ClickBtnAudio();
  // The free get and its gems are stored together: the gems are decided with the step marked done.
  MyUserData& user = MyUserData::Instance();
  // Declared outside the block because the transaction ends first and the payment is then
  // completed by this id.
  int32_t id = 0;
  {
    StoreTransaction scope;
    user.playerData->GuideData.Guide_GerFreeDia = 1;
    id = user.Ledger().Decide(PaymentKind::Dia, kGems, "free gems");
  }
  if (flyGems) {
    engine::ui::Text* label = Number.Get();
    FlyRewards::FlyPayment(id, UIChancePanelBase::PosOf(label ? &label->GetObject() : nullptr), true);
  } else {
    user.Ledger().Settle(id);  // the guide's way: on the counter at once
  }
  if (RewardHooks::MainGuideReddemGameCoin) RewardHooks::MainGuideReddemGameCoin();
  Hide();
}

void UIFreeGetDiaPanel::Hide() {
  if (m_hiding) return;
  m_hiding = true;
  if (engine::ui::CanvasGroup* g = canvasGroup.Get()) FadeGroup(g, 0.0f, kShowTime, this).SetEase(engine::Ease::Linear);
  engine::WeakRef<UIFreeGetDiaPanel> self(this);
  auto done = [self] {
    UIFreeGetDiaPanel* p = self.Get();
    if (!p) return;
    p->Close();
    UIChancePanelBase::RecoverPlay(*p);
  };
  engine::SceneObject* board = Board.Get();
  // Without a board there is no tween to wait for, so the window closes at once.
  if (!board) {
    done();
    return;
  }
  // A show tween still running would pull the scale back towards 1 while the next one shrinks the
  // board.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).OnComplete(done);
}
