/*
 * Fades the page in while its board grows from nothing, and plays both in reverse to close it.
 * OpenPanel runs InitPanel on the window it gets; both buttons lead to Hide, where the end of the
 * board's shrink, not of the fade, calls Close.
 */
#include "game/ui/panels/tourist/UITouristPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFields.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

namespace {
void Fade(engine::ui::CanvasGroup* group, float to, float duration, engine::Component* owner) {
  if (!group) return;
  // The tween holds only a weak reference, so once the group is gone its steps read 0 and write
  // nothing.
  engine::WeakRef<engine::ui::CanvasGroup> ref(group);
  engine::Tweens::To<float>([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                            [ref](float a) {
                              if (engine::ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                            },
                            to, duration, owner);
}
}  // namespace

UITouristPanel* UITouristPanel::OpenPanel() {
  auto* panel = OpenUI<UITouristPanel>(UIResourcePath::UITouristPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UITouristPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
  Board = f.Get("Board");
  closeBtn = f.Get<ScaleButton>("closeBtn");
  okBtn = f.Get<ScaleButton>("okBtn");
}

void UITouristPanel::Start() {
  engine::WeakRef<UITouristPanel> self(this);
  for (ScaleButton* b : {closeBtn.Get(), okBtn.Get()})
    if (b)
      b->onClick.AddListener([self] {
        if (UITouristPanel* p = self.Get()) {
          p->ClickBtnAudio();
          p->Hide();
        }
      });
}

void UITouristPanel::InitPanel() {
  // Cleared on each opening, or a panel hidden before would ignore Hide.
  m_hiding = false;
  HoldPause();
  if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(0.0f);
    Fade(g, 1.0f, kShowTime, this);
  }
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
}

void UITouristPanel::Hide() {
  // A second tap during the 0.3 s shrink must not restart it.
  if (m_hiding) return;
  m_hiding = true;
  Fade(canvasGroup.Get(), 0.0f, kShowTime, this);
  engine::WeakRef<UITouristPanel> self(this);
  auto done = [self] {
    if (UITouristPanel* p = self.Get()) p->Close();
  };
  engine::SceneObject* board = Board.Get();
  // With no board there is no shrink to wait for, so the panel closes at once.
  if (!board) {
    done();
    return;
  }
  // Closing 0.1 s into the opening leaves 0.2 s of growth that would fight the shrink; kill it
  // before starting the new tween.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).SetEase(engine::Ease::InBack).OnComplete(done);
}
