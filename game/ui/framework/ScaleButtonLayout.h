#pragma once
// The layout element of a ScaleButton, for ScaleButton itself and for the buttons built on it
// (the rewarded-ad button): `maxScaleRate`, `scaleTime` (0 or more), `interactable`, `adInfo`.
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutRegistry.h"

template <class Button>
engine::ui::LayoutBuilder ParseScaleButtonAs(engine::ui::LayoutAttributes& a) {
  std::optional<float> rate, time;
  std::optional<bool> interactable;
  std::optional<std::string> adInfo;
  if (float v; a.GetFloat("maxScaleRate", v)) rate = v;
  if (float v; a.GetFloat("scaleTime", v)) time = v;
  if (bool v; a.GetBool("interactable", v)) interactable = v;
  if (std::string v; a.GetString("adInfo", v)) adInfo = v;
  if (time && *time < 0.0f) a.Fail("scaleTime", "must be 0 or more");
  return [=](engine::SceneObject& o, engine::ui::LayoutContext&) {
    auto* b = o.AddComponent<Button>();
    if (rate) b->MaxScaleRate = *rate;
    if (time) b->scaleTime = *time;
    if (adInfo) b->ADInfo = *adInfo;
    if (interactable) b->SetInteractable(*interactable);
  };
}
