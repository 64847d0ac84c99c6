/*
 * Shows the cash-out introduction while the game is paused and records that it was seen. OpenPanel
 * pauses the game, Start wires both buttons to Finish, and Finish undoes the pause, saves the flag
 * and, for the main button only, opens the cash-out window.
 */
#include "game/ui/panels/guide/UIGuide_8Panel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"

UIGuide_8Panel* UIGuide_8Panel::OpenPanel() {
  auto* panel = OpenUI<UIGuide_8Panel>(UIResourcePath::UIGuide_8Panel);
  // Pauses only if the window really opened, because Finish is what resumes the game.
  if (panel && GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  return panel;
}

void UIGuide_8Panel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  clickBtn = f.Get<ScaleButton>("clickBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  circle = f.Get("circle");
  HandImg = f.Get("HandImg");
}

void UIGuide_8Panel::Start() {
  engine::WeakRef<UIGuide_8Panel> self(this);
  if (ScaleButton* b = clickBtn.Get())
    b->onClick.AddListener([self] {
      if (UIGuide_8Panel* p = self.Get()) p->Finish(true);
    });
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      if (UIGuide_8Panel* p = self.Get()) p->Finish(false);
    });
  if (engine::SceneObject* ring = circle.Get()) {
    // Each loop grows the ring from zero to full size, then jumps back to zero.
    ring->GetTransform().SetLocalScale(glm::vec3(0.0f));
    m_ring = engine::Tweens::Scale(ring, 1.0f, kRingTime).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  }
  if (engine::SceneObject* hand = HandImg.Get())
    if (auto* rect = engine::ui::RectTransform::Find(*hand))
      m_hand = engine::ui::UiTweens::AnchorPos(rect, rect->GetAnchoredPosition() + glm::vec2(-kHandBounce, kHandBounce), kHandTime)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGuide_8Panel::Finish(bool openCashOut) {
  // Both buttons end here, so a second tap must not recover the game state or send the event
  // again.
  if (m_done) return;
  m_done = true;
  ClickBtnAudio();
  Close();
  if (GameMain::Ins) GameMain::Ins->RecoverState();
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::TeachStepcount(7));
  // The Guide_Paypal step is due only while this is 0, so setting it stops the introduction from
  // being offered again.
  MyUserData::Instance().playerData->GuideData.Guide_Paypal = 1;
  if (openCashOut) UICashOutPanel::OpenPanel();
}
