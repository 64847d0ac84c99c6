#pragma once
// Tweens of UI values on top of the generic getter/setter tweens: anchored position, size,
// alpha and colour of graphics and groups, image fill. Each tween's target is the component it
// changes, so it ends quietly when that component goes away.
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
 public:
  UiTweens() = delete;

  static Tween AnchorPos(RectTransform* rect, glm::vec2 anchoredPosition, float duration);
  static Tween AnchorPosX(RectTransform* rect, float x, float duration);
  static Tween AnchorPosY(RectTransform* rect, float y, float duration);
  static Tween SizeDelta(RectTransform* rect, glm::vec2 sizeDelta, float duration);
  // Alpha of the graphic's colour.
  static Tween Fade(Graphic* graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween ColorTo(Graphic* graphic, Color color, float duration);
  static Tween Fill(Image* image, float amount, float duration);
};

}  // namespace engine::ui
