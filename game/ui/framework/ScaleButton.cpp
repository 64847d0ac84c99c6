/*
 * Turns pointer events into scale tweens and a click action. Press, click, release and exit share
 * one tweener, and each kills the running tween before it starts another, so two tweens never pull
 * at the scale together. Start records the laid-out scale as the rest size that every spring back
 * returns to.
 */
#include "game/ui/framework/ScaleButton.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {
const engine::Color kGray(0.45f, 0.45f, 0.45f, 1.0f);
}

ScaleButton::ScaleButton() { SetTransition(Transition::None); }

void ScaleButton::Start() { localScale = GetTransform().GetLocalScale(); }

void ScaleButton::SetInteractable(bool value) {
  Selectable::SetInteractable(value);
  ToGray(GetObject(), !value);
}

void ScaleButton::ToGray(engine::SceneObject& root, bool gray) {
  std::vector<engine::ui::Graphic*> graphics;
  root.GetComponentsInChildren(graphics, true);
  for (engine::ui::Graphic* g : graphics) g->SetTint(gray ? kGray : engine::Color::White());
}

void ScaleButton::OnPointerDown(engine::ui::PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  tweener.Kill();
  tweener = engine::Tweens::Scale(&GetObject(), localScale * MaxScaleRate, scaleTime);
}

void ScaleButton::OnPointerClick(engine::ui::PointerEventData&) { Click(); }

void ScaleButton::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  tweener.Kill();
  // The action may close the window; the spring back then ends quietly with it.
  if (onClick.callBack) {
    // Runs a copy, because the action may replace or clear callBack and would otherwise destroy
    // the function while it runs.
    std::function<void()> action = onClick.callBack;
    action();
  }
  tweener = engine::Tweens::Scale(&GetObject(), localScale, scaleTime);
}

void ScaleButton::OnPointerUp(engine::ui::PointerEventData& e) {
  Selectable::OnPointerUp(e);
  SpringBack();
}

void ScaleButton::OnPointerExit(engine::ui::PointerEventData& e) {
  Selectable::OnPointerExit(e);
  SpringBack();
}

void ScaleButton::SpringBack() {
  tweener.Kill();
  // Exit and release can both come after one press; a button already at rest needs no new tween.
  if (GetTransform().GetLocalScale() != localScale)
    tweener = engine::Tweens::Scale(&GetObject(), localScale, scaleTime);
}
