#pragma once
// The play lane: a light, slightly glossy surface (#E8ECF7) with a rail on each side, built as
// scene objects with MeshRenderers so the game can place it in its environment object.
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class Scene;
class SceneObject;

struct LaneDesc {
  float width = 5.0f;         // inner width between the rails (x)
  float length = 22.0f;       // along z
  float centerZ = 8.0f;       // z of the lane's middle
  float thickness = 0.4f;     // the surface's top is at y = 0
  float railWidth = 0.35f;
  float railHeight = 0.5f;
};

Material LaneSurfaceMaterial();
Material LaneRailMaterial();

// Creates "Lane" (under parent, or a root) with children "Surface", "RailLeft", "RailRight".
SceneObject* CreateLane(Scene& scene, const LaneDesc& desc = {}, SceneObject* parent = nullptr);

}  // namespace engine
