#include "game/ui/panels/gameover/UISkinGamePlayPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameMain.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UISkinGamePlayPanel* UISkinGamePlayPanel::OpenPanel() {
  auto* panel = OpenUI<UISkinGamePlayPanel>(UIResourcePath::UISkinGamePlayPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UISkinGamePlayPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  canvasGroup = fields.Get<engine::ui::CanvasGroup>("canvasGroup");
  if (!canvasGroup) canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
  Board = fields.Get("Board");
  closeBtn = fields.Get<ScaleButton>("closeBtn");
}

void UISkinGamePlayPanel::Start() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UISkinGamePlayPanel::OnDestroy() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
}

void UISkinGamePlayPanel::InitPanel() {
  m_closing = false;
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    engine::Tweens::KillTarget(group);
    group->SetAlpha(0.0f);
    engine::ui::UiTweens::Fade(group, 1.0f, kAnimTime);
  }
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

void UISkinGamePlayPanel::OnCloseBtn() {
  if (m_closing) return;
  m_closing = true;
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    engine::Tweens::KillTarget(group);
    engine::ui::UiTweens::Fade(group, 0.0f, kAnimTime);
  }
  engine::WeakRef<UISkinGamePlayPanel> self(this);
  auto finish = [self] {
    if (GameMain::Ins) GameMain::Ins->RecoverState();
    if (UISkinGamePlayPanel* w = self.Get()) w->Close();
  };
  engine::SceneObject* board = Board.Get();
  if (board) {
    engine::Tweens::KillTarget(board);
    engine::Tweens::Scale(board, 0.0f, kAnimTime).SetEase(engine::Ease::InBack).OnComplete(finish);
  }
  ClickBtnAudio();
  if (!board) finish();
}
