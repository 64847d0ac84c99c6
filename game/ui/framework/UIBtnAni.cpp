/*
 * Starts a new scale tween on each press and release; Awake falls back to the component's own
 * object.
 */
#include "game/ui/framework/UIBtnAni.h"

#include "engine/tween/Tweens.h"

void UIBtnAni::Awake() {
  if (!btnAni) btnAni = &GetObject();
}

void UIBtnAni::OnPointerDown(engine::ui::PointerEventData&) {
  if (engine::SceneObject* o = btnAni.Get()) engine::Tweens::Scale(o, 0.9f, 0.1f);
}

void UIBtnAni::OnPointerUp(engine::ui::PointerEventData&) {
  if (engine::SceneObject* o = btnAni.Get()) engine::Tweens::Scale(o, 1.0f, 0.1f);
}
