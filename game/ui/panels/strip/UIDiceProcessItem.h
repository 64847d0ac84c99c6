#pragma once
// One cube of the next-cube strip: its number picture, its reward badge and its place. Every
// change of scale or place is a short tween of SetMoveTime seconds; a new one replaces the
// running one, so the last call always decides where the item ends up.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/ImageText.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class UIDiceProcessItem : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Image> img;
  engine::WeakRef<engine::ui::Image> award;
  engine::WeakRef<engine::ui::RectTransform> rectTrans;
  float SetMoveTime = 0.2f;  // seconds
  int index = 0;             // display position 0-3

  // Picture and badge for display position `index`; grows to 0.7 at the ends (0, 3) and 0.9 in
  // the middle (1, 2). The badge is hidden in restricted mode.
  void SetData(int index, const SpriteRef& picture, const SpriteRef& badge);
  // At once: scale 0 at anchored position (x, y).
  void MoveToLast(float x, float y);
  // Slides to anchored position (x, y), linear.
  void MoveToPrev(float x, float y);
  // Sets both pictures and grows to 1.2.
  void SetBrightness(const SpriteRef& picture, const SpriteRef& badge);
  // Sets both pictures and settles at 1.
  void SetDark(const SpriteRef& picture, const SpriteRef& badge);

  // The scale the item is heading for (or has).
  float TargetScale() const { return m_targetScale; }

 protected:
  void Awake() override;

 private:
  void SetPictures(const SpriteRef& picture, const SpriteRef& badge);
  void ScaleTo(float scale);

  engine::Tween m_scaleTween;
  engine::Tween m_moveTween;
  float m_targetScale = 1.0f;
};
