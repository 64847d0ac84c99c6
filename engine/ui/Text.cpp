/*
 * Holds the label's text and turns its settings into a TextStyle, which both drawing and measuring
 * use. Keyed labels get their text through one provider shared by the whole program; the result is
 * stored in m_text, so drawing never calls the provider.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
TextProvider& Provider() {
  // A function-local static is built on first use, so static objects in other files can call this
  // safely during start-up.
  static TextProvider provider;
  return provider;
}
}  // namespace

void Text::SetTextProvider(TextProvider provider) {
  // Labels keep the text they already looked up until RefreshKey or RefreshKeys runs.
  Provider() = std::move(provider);
  MarkLayoutChanged();
}
const TextProvider& Text::GetTextProvider() { return Provider(); }

std::string Text::Lookup(std::string_view key) {
  const TextProvider& p = Provider();
  return p ? p(key) : std::string(key);
}

int Text::RefreshKeys(const Scene& scene) {
  std::vector<Text*> labels;
  scene.FindObjectsOfType<Text>(labels, true);
  int keyed = 0;
  for (Text* t : labels)
    if (!t->m_key.empty()) {
      t->RefreshKey();
      ++keyed;
    }
  return keyed;
}

void Text::SetKey(std::string key) {
  m_key = std::move(key);
  RefreshKey();
}

void Text::RefreshKey() {
  if (m_key.empty()) return;
  std::string text = Lookup(m_key);
  // Unchanged text skips the layout pass.
  if (text == m_text) return;
  m_text = std::move(text);
  MarkLayoutChanged();
}

TextStyle Text::GetStyle(float groupAlpha) const {
  TextStyle s;
  s.font = m_font;
  s.size = m_fontSize;
  s.color = GetDrawColor(groupAlpha);
  // The anchor counts along a 3 by 3 grid row by row, so 5 gives column 2 and row 1. Reordering
  // either alignment enum breaks this.
  const int a = static_cast<int>(m_alignment);
  s.hAlign = static_cast<TextHAlign>(a % 3);
  s.vAlign = static_cast<TextVAlign>(a / 3);
  s.wrap = m_hOverflow == HorizontalOverflow::Wrap;
  s.bestFit = m_bestFit;
  s.minSize = m_minSize;
  s.maxSize = m_maxSize;
  s.lineSpacing = m_lineSpacing;
  s.outlineWidth = m_outlineWidth;
  // The outline and shadow have their own colours, so the group and tint alpha are applied here to
  // make them fade too.
  s.outlineColor = m_outlineColor.Faded(groupAlpha * GetTint().a);
  s.shadowOffset = m_shadowOffset;
  s.shadowColor = m_shadowColor.Faded(groupAlpha * GetTint().a);
  return s;
}

void Text::Draw(UiBatch& batch, const UiDrawState& state) {
  if (m_text.empty()) return;
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const TextStyle style = GetStyle(state.alpha);
  if (style.color.a <= 0.0f && style.outlineColor.a <= 0.0f) return;
  const ScreenRect local = rect->GetDrawRect();
  const Affine2D transform = rect->GetDrawTransform();
  if (m_vOverflow == VerticalOverflow::Truncate) {
    ScreenRect clip = rect->GetScreenRect();
    const float pad = style.outlineWidth + 1.0f;
    // Overflowing text may run past the sides, so the clip is widened by 4096 each way and cuts
    // only above and below.
    if (m_hOverflow == HorizontalOverflow::Overflow) {
      clip.x -= 4096.0f;
      clip.w += 8192.0f;
    }
    // Leaves room for the outline, which reaches beyond the glyphs.
    clip.y -= pad;
    clip.h += 2.0f * pad;
    batch.PushClip(clip);
    batch.DrawText(m_text, local, style, transform);
    batch.PopClip();
    return;
  }
  batch.DrawText(m_text, local, style, transform);
}

glm::vec2 Text::GetPreferredSize(float maxWidth) const {
  TextStyle style = GetStyle();
  // Measured at the set font size, not at one shrunk to fit the current box.
  style.bestFit = false;
  TextLayout& layout = DefaultTextLayout();
  style.wrap = false;
  const float width = layout.Measure(m_text, style).x;
  style.wrap = m_hOverflow == HorizontalOverflow::Wrap;
  const float height = layout.Measure(m_text, style, style.wrap ? maxWidth : 0.0f).y;
  return glm::vec2(width, height);
}

}  // namespace engine::ui
