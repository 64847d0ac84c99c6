#include "game/ui/panels/gameover/UIGamePlayPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "game/core/GameMain.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIGamePlayPanel* UIGamePlayPanel::OpenPanel() {
  auto* panel = OpenUI<UIGamePlayPanel>(UIResourcePath::UIGamePlayPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UIGamePlayPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  Board = fields.Get("Board");
  closeBtn = fields.Get<ScaleButton>("closeBtn");
}

void UIGamePlayPanel::Start() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UIGamePlayPanel::OnDestroy() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
}

void UIGamePlayPanel::InitPanel() {
  m_closing = false;
  engine::SceneObject* board = Board.Get();
  if (!board) {
    if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
    return;
  }
  engine::Tweens::KillTarget(board);
  board->GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(board, 1.0f, kAnimTime).SetEase(engine::Ease::OutBack).OnComplete([] {
    if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  });
}

void UIGamePlayPanel::OnCloseBtn() {
  if (m_closing) return;
  m_closing = true;
  ClickBtnAudio();
  engine::WeakRef<UIGamePlayPanel> self(this);
  auto finish = [self] {
    if (GameMain::Ins) GameMain::Ins->RecoverState();
    if (UIGamePlayPanel* w = self.Get()) w->Close();
  };
  engine::SceneObject* board = Board.Get();
  if (!board) {
    finish();
    return;
  }
  // A close during the pop-in drops its pause, which would otherwise come after the resume.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kAnimTime).SetEase(engine::Ease::InBack).OnComplete(finish);
}
