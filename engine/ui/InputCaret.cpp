/*
 * Draws the caret as a thin solid bar while its field is focused. The position is worked out
 * afresh on each draw: the label's text before the caret is measured in the label's own style,
 * then offset by the label's alignment within this rect.
 */
#include "engine/ui/InputCaret.h"

#include <cmath>

#include "engine/render/UiBatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

void InputCaret::Draw(UiBatch& batch, const UiDrawState& state) {
  InputField* field = m_field.Get();
  Text* label = field ? field->GetTextComponent() : nullptr;
  RectTransform* rect = GetRectTransform();
  if (!field || !label || !rect || !field->IsFocused()) return;
  // Shown in the first half of each second: at 12.3 it is drawn, at 12.7 it is not.
  if (std::fmod(state.unscaledTime, 1.0) >= 0.5) return;  // blinks twice a second
  TextStyle style = label->GetStyle(state.alpha);
  style.wrap = false;
  style.bestFit = false;
  const std::vector<uint32_t> cps = DecodeUtf8(label->GetText());
  // The prefix comes from the label rather than the field's text, so in a password field the
  // asterisks are measured. There is one per code point, so the caret index fits both.
  std::vector<uint32_t> prefix(cps.begin(), cps.begin() + std::min<size_t>(cps.size(), size_t(field->GetCaretPosition())));
  TextLayout& layout = batch.GetTextLayout();
  const float before = layout.Measure(EncodeUtf8(prefix), style).x;
  const float full = layout.Measure(label->GetText(), style).x;
  const float lineHeight = layout.LineHeight(style.font, style.size);
  const ScreenRect box = rect->GetDrawRect();
  const float x0 = style.hAlign == TextHAlign::Left     ? box.x
                   : style.hAlign == TextHAlign::Center ? box.x + (box.w - full) * 0.5f
                                                        : box.Right() - full;
  const float y0 = style.vAlign == TextVAlign::Top      ? box.y
                   : style.vAlign == TextVAlign::Middle ? box.y + (box.h - lineHeight) * 0.5f
                                                        : box.Bottom() - lineHeight;
  // The bar grows with the font but never gets thinner than 2: size 50 gives 3, size 20 gives 2.
  const float width = std::max(2.0f, style.size * 0.06f);
  batch.DrawShape(ScreenRect{x0 + before, y0, width, lineHeight}, ShapeStyle::Solid(style.color), rect->GetDrawTransform());
}

}  // namespace engine::ui
