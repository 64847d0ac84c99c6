#pragma once
// A spotlight pair for code that wants a hole over an element without the guide window: shape
// codes as everywhere in the tutorial (GuideMaskType: 0 circle, 1 rectangle).
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

class CircleGuidanceController;
class RectGuidanceController;

class UIGuideMask : public engine::Component {
 public:
  static constexpr float kCircleOffset = 0.1f;

  engine::WeakRef<CircleGuidanceController> circleMask;
  engine::WeakRef<RectGuidanceController> rectMask;

  // Shows the hole of shape `type` over `guidePos`, closing in over about `time` seconds; the
  // other shape's spotlight is switched off.
  void ShowMask(int type, engine::SceneObject* guidePos, float time);
};
