/*
 * Draws either an atlas sprite or a generated shape, chosen by whether a sprite name is set. Draw
 * leaves early when nothing would show, then hands a filled style to the batch: sprites carry
 * their fill settings in the style, while partly filled shapes are cut by a clip around the draw
 * call. Setters that can affect layout mark it changed; purely visual ones don't.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetSprite(std::string atlas, std::string sprite) {
  // Setting the same sprite again must not cause a new layout, so callers may do it freely.
  if (atlas == m_atlas && sprite == m_sprite) return;
  m_atlas = std::move(atlas);
  m_sprite = std::move(sprite);
  MarkLayoutChanged();  // a picture's own size can size its rect
}

void Image::ClearSprite() {
  if (m_atlas.empty() && m_sprite.empty()) return;
  m_atlas.clear();
  m_sprite.clear();
  MarkLayoutChanged();
}

// NaN would pass through std::clamp unchanged, so non-finite amounts become 0 first.
void Image::SetFillAmount(float amount) { m_fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

ShapeStyle Image::GetShapeStyle(float groupAlpha) const {
  ShapeStyle s;
  s.fillTop = GetDrawColor(groupAlpha);
  if (m_gradient) {
    const Color tint = GetTint();
    // The gradient's bottom colour is stored apart from the Graphic colour, so tint and group
    // alpha are multiplied in here. Without that, only the top would react to them.
    s.fillBottom = Color(m_gradientBottom.r * tint.r, m_gradientBottom.g * tint.g, m_gradientBottom.b * tint.b,
                         m_gradientBottom.a * tint.a * groupAlpha);
  } else {
    s.fillBottom = s.fillTop;
  }
  s.cornerRadius = m_radius;
  s.borderWidth = m_borderWidth;
  s.borderColor = m_borderColor.Faded(groupAlpha);
  s.shadowSize = m_shadowSize;
  s.shadowOffset = m_shadowOffset;
  s.shadowColor = m_shadowColor.Faded(groupAlpha);
  return s;
}

void Image::Draw(UiBatch& batch, const UiDrawState& state) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const ScreenRect local = rect->GetDrawRect();
  if (local.w <= 0.0f || local.h <= 0.0f) return;
  const Affine2D transform = rect->GetDrawTransform();
  if (m_type == Type::Filled && m_fillAmount <= 0.0f) return;

  if (HasSprite()) {
    SpriteStyle style;
    style.tint = GetDrawColor(state.alpha);
    if (style.tint.a <= 0.0f) return;
    style.sliced = m_type == Type::Sliced;
    style.sliceScale = m_sliceScale;
    style.preserveAspect = m_preserveAspect;
    if (m_type == Type::Filled) {
      style.fill = m_fillMethod == FillMethod::Horizontal ? SpriteFill::Horizontal
                   : m_fillMethod == FillMethod::Vertical ? SpriteFill::Vertical
                                                          : SpriteFill::Radial360;
      style.fillAmount = m_fillAmount;
      style.fillOrigin = m_fillOrigin;
      style.fillClockwise = m_fillClockwise;
    }
    batch.DrawSprite(m_atlas, m_sprite, local, style, transform);
    return;
  }

  const ShapeStyle style = GetShapeStyle(state.alpha);
  // A shape is skipped when its fill and border are both invisible; a shadow alone does not keep
  // it drawn.
  if (style.fillTop.a <= 0.0f && style.fillBottom.a <= 0.0f && (style.borderWidth <= 0.0f || style.borderColor.a <= 0.0f))
    return;
  // A Radial360 fill has no rectangular part to clip to, so without a sprite the shape is drawn
  // whole below.
  if (m_type == Type::Filled && m_fillAmount < 1.0f && m_fillMethod != FillMethod::Radial360) {
    // A filled shape shows the filled part of its rect: cut it with a clip on the screen.
    ScreenRect part = local;
    if (m_fillMethod == FillMethod::Horizontal) {
      part.w = local.w * m_fillAmount;
      // Filling from the right moves the part's left edge: a width of 200 at 0.25 gives a part 50
      // wide, starting 150 in.
      if (m_fillOrigin == 1) part.x = local.Right() - part.w;
    } else {
      part.h = local.h * m_fillAmount;
      // Screen y grows downwards, so a fill from the bottom starts lower and ends at the rect's
      // bottom edge.
      if (m_fillOrigin == 0) part.y = local.Bottom() - part.h;
    }
    const glm::vec2 a = ApplyAffine(transform, {part.x, part.y});
    const glm::vec2 b = ApplyAffine(transform, {part.Right(), part.Bottom()});
    // A mirroring transform can swap the two corners; sorting them keeps the clip's width and
    // height from going negative.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    batch.PushClip(ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    // The full rect is drawn inside the clip, so the corners and gradient stay put as the amount
    // changes.
    batch.DrawShape(local, style, transform);
    batch.PopClip();
    return;
  }
  batch.DrawShape(local, style, transform);
}

}  // namespace engine::ui
