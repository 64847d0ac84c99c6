#include "game/play/PlayField.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/play/CollisionGoEvent.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceLauncher.h"
#include "game/play/PlayAssets.h"
#include "game/play/PlayViews.h"

namespace PlayField {
namespace {

engine::SceneObject* Marker(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, glm::vec3 p) {
  engine::SceneObject* o = scene.CreateObject(name, parent);
  o->GetTransform().SetPosition(p);
  return o;
}

engine::SceneObject* Solid(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, glm::vec3 center,
                           glm::vec3 size, engine::Color color, bool visible = true) {
  engine::SceneObject* o = Marker(scene, parent, name, center);
  o->SetLayer("Ground");
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  engine::PhysicsMaterial surface;
  surface.friction = 0.35f;
  surface.bounciness = 0.1f;
  collider->SetMaterial(surface);
  if (visible) {
    auto* view = o->AddComponent<BoxView>();
    view->size = size;
    view->radius = std::min(0.14f, size.y * 0.4f);
    view->material.color = color;
    view->material.specular = 0.45f;
    view->material.shininess = 24.0f;
  }
  return o;
}

engine::SceneObject* Zone(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, glm::vec3 center,
                          glm::vec3 size) {
  engine::SceneObject* o = Marker(scene, parent, name, center);
  o->SetLayer("Trigger");
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetTrigger(true);
  return o;
}

}  // namespace

engine::SceneObject* Build(engine::Scene& scene) {
  using L = Layout;
  engine::SceneObject* root = scene.CreateObject("Environment");
  // The zones watch cubes only: a fragment drifting through them is no pair to test.
  if (auto* world = scene.GetSystem<engine::PhysicsWorld>())
    world->SetLayerCollision(engine::Layers::NameToLayer("Trigger"), PlayAssets::FragmentLayer(), false);
  const float length = L::kLaneFar - L::kLaneNear;
  const float midZ = (L::kLaneFar + L::kLaneNear) * 0.5f;

  Solid(scene, root, "Lane", {0.0f, -0.2f, midZ}, {L::kLaneWidth, 0.4f, length}, engine::Color::Hex(0xE8ECF7));
  const float railX = L::kLaneWidth * 0.5f + 0.18f;
  for (float side : {-1.0f, 1.0f})
    Solid(scene, root, side < 0 ? "RailLeft" : "RailRight", {side * railX, 0.25f, midZ}, {0.36f, 0.9f, length},
          engine::Color::Hex(0xB7C2E6));
  Solid(scene, root, "EndWall", {0.0f, 0.35f, L::kLaneFar + 0.2f}, {L::kLaneWidth + 0.72f, 1.1f, 0.4f},
        engine::Color::Hex(0xB7C2E6));
  // An invisible back stop, so a cube knocked backwards stays on the lane.
  Solid(scene, root, "BackStop", {0.0f, 0.5f, L::kLaneNear - 0.2f}, {L::kLaneWidth, 1.4f, 0.4f},
        engine::Color::White(), false);
  // The rails and end walls are low to look at, but a throw or a bounce goes well over them:
  // invisible walls on all four sides reach kWallTop, so no cube leaves the lane.
  const float wallMid = L::kWallTop * 0.5f;
  for (float side : {-1.0f, 1.0f})
    Solid(scene, root, side < 0 ? "WallLeft" : "WallRight", {side * railX, wallMid, midZ},
          {0.36f, L::kWallTop, length + 0.8f}, engine::Color::White(), false);
  Solid(scene, root, "WallFar", {0.0f, wallMid, L::kLaneFar + 0.2f}, {L::kLaneWidth + 0.72f, L::kWallTop, 0.4f},
        engine::Color::White(), false);
  Solid(scene, root, "WallNear", {0.0f, wallMid, L::kLaneNear - 0.2f}, {L::kLaneWidth + 0.72f, L::kWallTop, 0.4f},
        engine::Color::White(), false);

  engine::SceneObject* launcherObject = Marker(scene, root, "Launcher", {0.0f, 0.0f, L::kLaunchZ});
  auto* launcher = launcherObject->AddComponent<DiceLauncher>();
  launcher->bornPos = Marker(scene, launcherObject, "BornPos", {0.0f, 0.5f, L::kLaunchZ});
  launcher->leftPos = Marker(scene, launcherObject, "LeftPos", {-L::kSlideHalf, 0.5f, L::kLaunchZ});
  launcher->rightPos = Marker(scene, launcherObject, "RightPos", {L::kSlideHalf, 0.5f, L::kLaunchZ});

  engine::SceneObject* board = Marker(scene, root, "CubePos", {0.0f, 0.0f, 0.0f});
  for (int i = 0; i < 9; ++i) {
    const float x = static_cast<float>(i % 3 - 1) * 1.5f;
    const float z = 6.5f + static_cast<float>(i / 3) * 1.6f;
    launcher->cubePos[static_cast<size_t>(i)] =
        Marker(scene, board, "Pos" + std::to_string(i), {x, 0.5f + launcher->DropPosY, z});
  }
  engine::SceneObject* slots = Marker(scene, root, "SkinFragPos", {0.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i)
    launcher->skinFragPos[static_cast<size_t>(i)] =
        Marker(scene, slots, "Slot" + std::to_string(i), {static_cast<float>(i - 1) * 1.6f, 0.3f, 4.0f});

  // The clearing zone covers the near part of the lane; the revive empties it for 0.5 s.
  const float zoneNear = L::kLaneNear;
  const float zoneDepth = L::kGameOverFar - zoneNear;
  engine::SceneObject* clear = Zone(scene, root, "ClearZone", {0.0f, 0.6f, zoneNear + zoneDepth * 0.5f + 0.3f},
                                    {L::kLaneWidth, 1.2f, zoneDepth + 0.6f});
  launcher->goEvent = clear->AddComponent<CollisionGoEvent>();
  // Cubes resting here, nearer than the game-over line, end the game (the waiting cube excepted).
  // Kept as spelt (docs/names.md): the game-over watch and the tests find the volume by this name.
  Zone(scene, root, "GaneOverTrigger", {0.0f, 0.6f, zoneNear + zoneDepth * 0.5f}, {L::kLaneWidth, 1.2f, zoneDepth});

  engine::SceneObject* cameraObject = Marker(scene, root, "PlayCamera", {0.0f, 9.0f, -8.8f});
  cameraObject->GetTransform().LookAt({0.0f, 0.0f, 4.2f});
  cameraObject->AddComponent<PlayCamera>();

  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->BornPos = launcher->bornPos;
  return root;
}

void Connect(engine::Scene& scene, DiceCtrlCenter& center) {
  if (DiceLauncher* launcher = FindLauncher(scene)) center.BornPos = launcher->bornPos;
}

DiceLauncher* FindLauncher(engine::Scene& scene) { return scene.FindObjectOfType<DiceLauncher>(); }

}  // namespace PlayField
