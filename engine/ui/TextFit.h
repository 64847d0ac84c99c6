#pragma once
// Sizes a label to its text for windows whose text comes from elsewhere (toasts, message boxes):
// one line when it fits the widest box allowed, else wrapped at that width, and only when even
// the wrapped text is taller than allowed, best fit shrinks it (never below minSize).
#include <glm/glm.hpp>

namespace engine::ui {

class Text;

struct TextFitLimits {
  glm::vec2 maxSize{920.0f, 400.0f};  // the largest box the label may take, canvas units
  float minSize = 24.0f;              // the smallest font size best fit may pick
};

// Sets the label's wrapping and best fit and returns the box it needs (at most maxSize); the
// caller gives the label that size and grows what frames it.
glm::vec2 FitTextToBox(Text& label, const TextFitLimits& limits);

}  // namespace engine::ui
