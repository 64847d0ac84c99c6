#pragma once
// Counts the changes that can move the UI's layout: a RectTransform that changed, a label's text
// or font, a picture, a layout group's, element's or fitter's settings, a canvas's screen. The
// layout pass runs only for canvases where this count, or the scene's structure version, moved
// since it last settled (see CanvasTree::UpdateLayout).
#include <cstdint>

namespace engine::ui {

namespace detail {
inline uint64_t g_layoutEpoch = 0;
}

inline void MarkLayoutChanged() { ++detail::g_layoutEpoch; }
inline uint64_t GetLayoutEpoch() { return detail::g_layoutEpoch; }

}  // namespace engine::ui
