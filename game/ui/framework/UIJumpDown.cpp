/*
 * Reads the panel's laid-out position before moving it, so the bounce ends where the layout put
 * it; without a panel nothing moves and OnShowFinish is not called.
 */
#include "game/ui/framework/UIJumpDown.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

void UIJumpDown::Start() { OnShow(); }

void UIJumpDown::OnShow() {
  engine::SceneObject* panel = GetObject().Find("MainPanel");
  if (!panel) return;
  const glm::vec3 home = panel->GetTransform().GetLocalPosition();
  panel->GetTransform().SetLocalPosition(glm::vec3(0.0f, 500.0f, 0.0f));
  engine::WeakRef<UIJumpDown> self(this);
  engine::Tweens::MoveLocal(panel, home, 0.6f).SetEase(engine::Ease::OutBounce).OnComplete([self] {
    if (UIJumpDown* w = self.Get()) w->OnShowFinish();
  });
}
