#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

namespace engine::ui {

glm::vec2 FitTextToBox(Text& label, const TextFitLimits& limits) {
  TextLayout& layout = DefaultTextLayout();
  // The laid-out size is the size to keep; best fit left on by an earlier long text must not
  // shrink a short one.
  const float size = label.GetBestFit() ? label.GetMaxSize() : label.GetFontSize();
  label.SetFontSize(size);
  label.SetBestFit(false, limits.minSize, size);
  TextStyle style = label.GetStyle();
  style.bestFit = false;
  style.wrap = false;
  const glm::vec2 line = layout.Measure(label.GetText(), style);
  if (line.x <= limits.maxSize.x && line.y <= limits.maxSize.y) {
    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    return {std::ceil(line.x), std::ceil(line.y)};
  }
  label.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  style.wrap = true;
  const glm::vec2 wrapped = layout.Measure(label.GetText(), style, limits.maxSize.x);
  if (wrapped.y <= limits.maxSize.y) return {limits.maxSize.x, std::ceil(wrapped.y)};
  label.SetBestFit(true, limits.minSize, size);
  return limits.maxSize;
}

}  // namespace engine::ui
