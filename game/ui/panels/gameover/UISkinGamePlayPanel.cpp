/*
 * Adds a whole-window fade to the base panel's pop animation. OpenPanel calls InitPanel, which
 * calls OnPopIn; the base's close handler calls OnPopOut. The fades last kAnimTime like the
 * board's tweens, so both end together.
 */
#include "game/ui/panels/gameover/UISkinGamePlayPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UISkinGamePlayPanel* UISkinGamePlayPanel::OpenPanel() {
  auto* panel = OpenUI<UISkinGamePlayPanel>(UIResourcePath::UISkinGamePlayPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UISkinGamePlayPanel::Awake() {
  UIHowToPlayPanel::Awake();
  canvasGroup = engine::ui::LayoutFields::On(GetObject()).Get<engine::ui::CanvasGroup>("canvasGroup");
  if (!canvasGroup) canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
}

void UISkinGamePlayPanel::OnPopIn() {
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    engine::Tweens::KillTarget(group);
    group->SetAlpha(0.0f);
    engine::ui::UiTweens::Fade(group, 1.0f, kAnimTime);
  }
}

void UISkinGamePlayPanel::OnPopOut() {
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    // Stops a fade-in still running, which would pull alpha back up. Alpha isn't reset, so the
    // fade-out starts from whatever value was reached.
    engine::Tweens::KillTarget(group);
    engine::ui::UiTweens::Fade(group, 0.0f, kAnimTime);
  }
}
