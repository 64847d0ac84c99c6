#pragma once
// Where a highlighted element lies in a spotlight's coordinates (canvas units about the
// spotlight rect's centre, +y up), and the farthest the spotlight's own corners are from a point:
// the size a hole starts at so that it first shows the whole screen.
#include <array>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
namespace ui {
class Spotlight;
}
}  // namespace engine

namespace GuidanceGeometry {

// Corners of `target` (bottom-left, top-left, top-right, bottom-right) in the spotlight's
// coordinates; false when either has no rect.
bool TargetCorners(const engine::ui::Spotlight& mask, const engine::SceneObject& target, std::array<glm::vec2, 4>& out);
// The spotlight rect's own corners in the same coordinates.
std::array<glm::vec2, 4> MaskCorners(const engine::ui::Spotlight& mask);
// A damped move of `current` towards `target` over about `smoothTime` seconds (a critically
// damped spring, so it never overshoots); `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace GuidanceGeometry
