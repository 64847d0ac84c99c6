/*
 * Pops the child "MainPanel" in and out by scale tweens: Start calls OnShow, whose tween ends in
 * OnShowFinish, and ClosePopup's tween ends in Close. A popup without that child does neither.
 */
#include "game/ui/framework/UIPopUp.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

void UIPopUp::Start() { OnShow(); }

void UIPopUp::OnShow() {
  engine::SceneObject* found = GetObject().Find("MainPanel");
  if (!found) return;
  panel = found;
  found->GetTransform().SetLocalScale(glm::vec3(0.0f));
  // The tween can outlive the window, so its callback holds a weak reference and does nothing once
  // the window is gone.
  engine::WeakRef<UIPopUp> self(this);
  engine::Tweens::Scale(found, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (UIPopUp* p = self.Get()) p->OnShowFinish();
  });
}

void UIPopUp::ClosePopup() {
  engine::SceneObject* p = panel.Get();
  if (!p) return;
  engine::WeakRef<UIPopUp> self(this);
  engine::Tweens::Scale(p, 0.0f, 0.2f).OnComplete([self] {
    if (UIPopUp* w = self.Get()) w->Close();
  });
}
