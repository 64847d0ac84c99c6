/*
 * Builds tweens from a getter and a setter lambda over one UI component, handing both to
 * Tweens::To with the end value and the duration. The component is also passed as the last
 * argument, the tween's target, which ties the raw pointer in the lambdas to its lifetime. For a
 * null component an empty Tween is returned and nothing is started.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The captured pointers are safe: a tween whose target component is destroyed writes nothing.

Tween UiTweens::AnchorPos(RectTransform* rect, glm::vec2 end, float duration) {
  if (!rect) return Tween();
  return Tweens::To<glm::vec2>([rect] { return rect->GetAnchoredPosition(); },
                               [rect](glm::vec2 v) { rect->SetAnchoredPosition(v); }, end, duration, rect);
}

// The setter reads y again at each write, so an AnchorPosY tween can run on the same rect at the
// same time, each moving its own axis.
Tween UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
  if (!rect) return Tween();
  return Tweens::To<float>([rect] { return rect->GetAnchoredPosition().x; },
                           [rect](float v) { rect->SetAnchoredPosition({v, rect->GetAnchoredPosition().y}); }, x, duration, rect);
}

Tween UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
  if (!rect) return Tween();
  return Tweens::To<float>([rect] { return rect->GetAnchoredPosition().y; },
                           [rect](float v) { rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, v}); }, y, duration, rect);
}

Tween UiTweens::SizeDelta(RectTransform* rect, glm::vec2 end, float duration) {
  if (!rect) return Tween();
  return Tweens::To<glm::vec2>([rect] { return rect->GetSizeDelta(); }, [rect](glm::vec2 v) { rect->SetSizeDelta(v); }, end,
                               duration, rect);
}

Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
  if (!graphic) return Tween();
  // The colour is read again at each write, so a change of r, g or b made during the fade is kept.
  return Tweens::To<float>([graphic] { return graphic->GetColor().a; },
                           [graphic](float a) { graphic->SetColor(graphic->GetColor().WithAlpha(a)); }, alpha, duration, graphic);
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return Tween();
  return Tweens::To<float>([group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration,
                           group);
}

Tween UiTweens::ColorTo(Graphic* graphic, Color color, float duration) {
  if (!graphic) return Tween();
  // The colour travels as a glm::vec4 because its four channels are tweened together. Alpha is one
  // of them, so a Fade running on the same graphic would write the same channel.
  return Tweens::To<glm::vec4>(
      [graphic] {
        const Color c = graphic->GetColor();
        return glm::vec4(c.r, c.g, c.b, c.a);
      },
      [graphic](glm::vec4 v) { graphic->SetColor(Color(v.r, v.g, v.b, v.a)); }, glm::vec4(color.r, color.g, color.b, color.a),
      duration, graphic);
}

Tween UiTweens::Fill(Image* image, float amount, float duration) {
  if (!image) return Tween();
  return Tweens::To<float>([image] { return image->GetFillAmount(); }, [image](float v) { image->SetFillAmount(v); }, amount,
                           duration, image);
}

}  // namespace engine::ui
