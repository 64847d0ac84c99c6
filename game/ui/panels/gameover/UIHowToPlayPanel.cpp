/*
 * Scales the board with one tween each way: InitPanel grows it from zero, OnCloseBtn shrinks it
 * back to zero. The pause hangs on the ends of those tweens, taken when the growth completes and
 * released when the shrink does. Callbacks reach the window through a WeakRef, because it may be
 * gone before a tween ends.
 */
#include "game/ui/panels/gameover/UIHowToPlayPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "game/core/GameMain.h"
#include "game/ui/framework/ScaleButton.h"

void UIHowToPlayPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  Board = fields.Get("Board");
  closeBtn = fields.Get<ScaleButton>("closeBtn");
}

void UIHowToPlayPanel::Start() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UIHowToPlayPanel::OnDestroy() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
}

void UIHowToPlayPanel::InitPanel() {
  // Lets the close button work again when an open window is popped in anew.
  m_closing = false;
  OnPopIn();
  const bool holds = HoldsPlay();
  engine::SceneObject* board = Board.Get();
  // With no board there is no tween to complete, so the pause is taken at once.
  if (!board) {
    if (holds) HoldPause();
    return;
  }
  engine::Tweens::KillTarget(board);
  board->GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::WeakRef<UIHowToPlayPanel> self(this);
  engine::Tweens::Scale(board, 1.0f, kAnimTime).SetEase(engine::Ease::OutBack).OnComplete([self, holds] {
    if (UIHowToPlayPanel* w = self.Get(); w && holds) w->HoldPause();
  });
}

void UIHowToPlayPanel::OnCloseBtn() {
  if (m_closing) return;
  // Further taps during the shrink are ignored, so the tween isn't restarted.
  m_closing = true;
  ClickBtnAudio();
  OnPopOut();
  engine::WeakRef<UIHowToPlayPanel> self(this);
  const bool holds = HoldsPlay();
  auto finish = [self, holds] {
    if (UIHowToPlayPanel* w = self.Get()) {
      if (holds) w->ReleasePause();
      w->Close();
    }
  };
  engine::SceneObject* board = Board.Get();
  if (!board) {
    finish();
    return;
  }
  // A close during the pop-in drops its pause, which would otherwise come after the resume.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kAnimTime).SetEase(CloseEase()).OnComplete(finish);
}
