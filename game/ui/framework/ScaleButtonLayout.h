#pragma once
// The layout element of a ScaleButton, for ScaleButton itself and for the buttons built on it
// (the rewarded-ad button): `maxScaleRate`, `scaleTime` (0 or more), `interactable`, `adInfo`.
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutOptional.h"
#include "engine/ui/LayoutRegistry.h"

template <class Button>
engine::ui::LayoutBuilder ParseScaleButtonAs(engine::ui::LayoutAttributes& a) {
  using engine::ui::LayoutAttributes;
  using engine::ui::OptAttribute;
  const auto rate = OptAttribute<float>(a, "maxScaleRate", &LayoutAttributes::GetFloat);
  const auto time = OptAttribute<float>(a, "scaleTime", &LayoutAttributes::GetFloat);
  const auto interactable = OptAttribute<bool>(a, "interactable", &LayoutAttributes::GetBool);
  const auto adInfo = OptAttribute<std::string>(a, "adInfo", &LayoutAttributes::GetString);
  if (time && *time < 0.0f) a.Fail("scaleTime", "must be 0 or more");
  return [=](engine::SceneObject& o, engine::ui::LayoutContext&) {
    auto* b = o.AddComponent<Button>();
    if (rate) b->MaxScaleRate = *rate;
    if (time) b->scaleTime = *time;
    if (adInfo) b->ADInfo = *adInfo;
    if (interactable) b->SetInteractable(*interactable);
  };
}
