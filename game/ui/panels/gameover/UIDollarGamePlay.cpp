#include "game/ui/panels/gameover/UIDollarGamePlay.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIDollarGamePlay* UIDollarGamePlay::OpenPanel() {
  auto* panel = OpenUI<UIDollarGamePlay>(UIResourcePath::UIDollarGamePlay);
  if (panel) panel->InitPanel();
  return panel;
}

void UIDollarGamePlay::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  closeBtn = fields.Get<ScaleButton>("closeBtn");
  Board = fields.Get("Board");
}

void UIDollarGamePlay::Start() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.AddListener([this] { OnCloseBtn(); });
}

void UIDollarGamePlay::OnDestroy() {
  if (ScaleButton* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
}

void UIDollarGamePlay::InitPanel() {
  m_closing = false;
  if (engine::SceneObject* board = Board.Get()) {
    engine::Tweens::KillTarget(board);
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kAnimTime).SetEase(engine::Ease::OutBack);
  }
}

void UIDollarGamePlay::OnCloseBtn() {
  if (m_closing) return;
  m_closing = true;
  ClickBtnAudio();
  engine::WeakRef<UIDollarGamePlay> self(this);
  engine::SceneObject* board = Board.Get();
  if (!board) {
    Close();
    return;
  }
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kAnimTime).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (UIDollarGamePlay* w = self.Get()) w->Close();
  });
}
