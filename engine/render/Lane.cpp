/*
 * Builds the lane as one parent object at centerZ with three mesh children positioned relative to
 * it.
 */
#include "engine/render/Lane.h"

#include "engine/render/SceneComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Material LaneSurfaceMaterial() {
  Material m;
  m.color = Color::Hex(0xE8ECF7);
  m.specular = 0.45f;
  m.shininess = 24.0f;
  return m;
}

Material LaneRailMaterial() {
  Material m;
  m.color = Color::Hex(0xB7C2E6);
  m.specular = 0.5f;
  return m;
}

SceneObject* CreateLane(Scene& scene, const LaneDesc& d, SceneObject* parent) {
  SceneObject* lane = scene.CreateObject("Lane", parent);
  lane->GetTransform().SetLocalPosition({0, 0, d.centerZ});
  SceneObject* surface = scene.CreateObject("Surface", lane);
  // Half the thickness down puts the top at y = 0: a thickness of 0.4 gives a centre at -0.2.
  surface->GetTransform().SetLocalPosition({0, -d.thickness * 0.5f, 0});
  MeshRenderer* s = surface->AddComponent<MeshRenderer>();
  s->mesh = MakeRoundedBox(glm::vec3(d.width, d.thickness, d.length), 0.12f, 3);
  s->material = LaneSurfaceMaterial();
  // One mesh serves both rails, so the renderer can draw them as instances of a single upload.
  auto railMesh = MakeRoundedBox(glm::vec3(d.railWidth, d.railHeight, d.length), d.railWidth * 0.4f, 3);
  for (int side = -1; side <= 1; side += 2) {
    SceneObject* rail = scene.CreateObject(side < 0 ? "RailLeft" : "RailRight", lane);
    // The rail's inner side meets the surface's edge: with the defaults x is 2.5 + 0.175 = 2.675,
    // and a centre at y = 0.05 spans -0.2 to 0.3.
    rail->GetTransform().SetLocalPosition({float(side) * (d.width * 0.5f + d.railWidth * 0.5f), d.railHeight * 0.5f - 0.2f, 0});
    MeshRenderer* r = rail->AddComponent<MeshRenderer>();
    r->mesh = railMesh;
    r->material = LaneRailMaterial();
  }
  return lane;
}

}  // namespace engine
