/*
 * Switches on the spotlight object matching the requested shape, switches off the other, and aims
 * the active controller at the element.
 */
#include "game/ui/panels/guide/UIGuideMask.h"

#include "engine/scene/SceneObject.h"
#include "game/data/GuideStruct.h"
#include "game/ui/panels/guide/CircleGuidanceController.h"
#include "game/ui/panels/guide/RectGuidanceController.h"

void UIGuideMask::ShowMask(int type, engine::SceneObject* guidePos, float time) {
  CircleGuidanceController* circle = circleMask.Get();
  RectGuidanceController* rect = rectMask.Get();
  // Any code other than Circle selects the rectangle. Either controller may be unset; its steps
  // are then skipped.
  const bool round = type == static_cast<int>(GuideMaskType::Circle);
  if (circle) circle->GetObject().SetActive(round);
  if (rect) rect->GetObject().SetActive(!round);
  if (round && circle) circle->SetTarget(guidePos, kCircleOffset, time);
  if (!round && rect) rect->SetTarget(guidePos, 0.0f, 0.0f, time);
}
