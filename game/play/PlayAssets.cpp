/*
 * Builds the play field's cubes, skin fragments and merge effects in code and hands them out as
 * prefabs by string key. Register installs one generator per key prefix; each checks its key,
 * answers a bad one with an empty asset, and otherwise stores a build function in an
 * engine::Prefab. No scene object exists until that function runs with a scene and a parent. A
 * cube's box and collider both take their edge from CubeSize, so sight and contact agree.
 */
#include "game/play/PlayAssets.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/SpriteGen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/play/DiceItem.h"
#include "game/play/PlayViews.h"
#include "game/play/SkinFragment.h"

namespace PlayAssets {

// The sign is dropped, so card cube -5 is as big as cube 5: 1 + 0.03 x 4 = 1.12. The cap is
// reached at 16 (1 + 0.03 x 15 = 1.45); higher numbers share that size.
float CubeSize(int number) {
  const int n = std::max(1, std::abs(number));
  return std::min(1.0f + 0.03f * static_cast<float>(n - 1), 1.45f);
}

int FragmentLayer() {
  static const int layer = engine::Layers::Register("Fragment");
  return layer;
}

namespace {

engine::SceneObject* BuildCube(engine::Scene& scene, engine::SceneObject* parent, int number) {
  const float size = CubeSize(number);
  engine::SceneObject* cube = scene.CreateObject("Cube" + std::to_string(number), parent);
  cube->SetActive(false);
  cube->SetLayer("Ground");

  // Children in a fixed order: the trail must be the fourth.
  engine::SceneObject* dir = scene.CreateObject("Dir", cube);
  engine::SceneObject* model = scene.CreateObject("Model", cube);
  // Shine gets no component here, but it holds the third place: without it Trail would move up and
  // a lookup of the fourth child would miss it.
  engine::SceneObject* shine = scene.CreateObject("Shine", cube);
  engine::SceneObject* trail = scene.CreateObject("Trail", cube);
  (void)shine;

  auto* view = model->AddComponent<BoxView>();
  view->size = glm::vec3(size);
  // The rounding stays 0.16 of the edge for every number, so BoxView::Build, which divides radius
  // by size, can draw them all from a unit box.
  view->radius = 0.16f * size;
  view->castShadow = true;
  view->material.color = number < 0 ? engine::Color::Hex(0x2B2D42) : engine::spritegen::CubeColor(std::abs(number));
  view->material.specular = 0.4f;
  // The sign is kept here: -5 asks the atlas for "Cube-5", 5 for "Cube5".
  model->AddComponent<CubeFaces>()->number = number;

  // The aim arrow: a thin pointer ahead of the waiting cube.
  dir->GetTransform().SetLocalPosition({0.0f, -0.45f * size, 1.3f * size});
  auto* arrow = dir->AddComponent<BoxView>();
  arrow->size = {0.35f, 0.05f, 1.1f};
  arrow->radius = 0.02f;
  arrow->material.color = engine::Color::White().WithAlpha(0.85f);
  arrow->material.alpha = 0.85f;
  arrow->material.emissive = 0.5f;
  dir->SetActive(false);

  auto* streak = trail->AddComponent<TrailView>();
  streak->trail.widthStart = 0.7f * size;
  streak->trail.colorStart = view->material.color.WithAlpha(0.55f);
  streak->trail.colorEnd = view->material.color.WithAlpha(0.0f);
  trail->SetActive(false);

  auto* body = cube->AddComponent<engine::RigidBody>();
  // Mass 1: the launch and throw impulses are the velocities they give. Little air drag: a merge
  // throws its cube 0.8 x the distance to its target per second of a 1.3 s flight, which lands on
  // the target only when the air hardly slows it (at 0.6 it fell a third short); the lane's
  // friction stops cubes that slide.
  body->SetMass(1.0f);
  body->SetLinearDrag(0.1f);
  body->SetAngularDrag(0.8f);
  auto* collider = cube->AddComponent<engine::BoxCollider>();
  collider->SetSize(glm::vec3(size));
  // Starts from the collider's present material, so fields other than friction and bounciness keep
  // their values.
  engine::PhysicsMaterial surface = collider->GetMaterial();
  // Grippy: with the lane's 0.35 a sliding cube soon stops, and two cubes grip each other, so a
  // struck pile stays together.
  surface.friction = kCubeFriction;
  surface.bounciness = 0.15f;
  collider->SetMaterial(surface);

  auto* dice = cube->AddComponent<DiceItem>();
  dice->Number = number;
  dice->Power = {0.0f, 0.0f, kLaunchSpeed};
  dice->Dir = dir;
  dice->Trail = trail;
  return cube;
}

engine::SceneObject* BuildFragment(engine::Scene& scene, engine::SceneObject* parent) {
  engine::SceneObject* fragment = scene.CreateObject("SkinFragment", parent);
  fragment->SetLayer(FragmentLayer());
  auto* view = fragment->AddComponent<BoxView>();
  view->size = glm::vec3(0.55f);
  view->radius = 0.12f;
  view->castShadow = true;
  view->material.color = engine::Color::Hex(0x9575CD);
  view->material.emissive = 0.2f;
  auto* faces = fragment->AddComponent<CubeFaces>();
  faces->sprite = "Fragment";
  auto* body = fragment->AddComponent<engine::RigidBody>();
  // SkinFragment::AddForce applies an impulse, so at this mass a push of 1.5 adds 5 units/s.
  body->SetMass(0.3f);
  body->SetLinearDrag(1.0f);
  fragment->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.55f));
  // Added after the body and collider, which SkinFragment::Awake looks up on this object.
  fragment->AddComponent<SkinFragment>();
  return fragment;
}

engine::SceneObject* BuildEffect(engine::Scene& scene, engine::SceneObject* parent, EffectView::Kind kind,
                                 const std::string& name) {
  engine::SceneObject* effect = scene.CreateObject(name, parent);
  effect->AddComponent<EffectView>()->kind = kind;
  return effect;
}

template <class Build>
engine::AnyAsset PrefabAsset(std::string name, Build build) {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = std::move(name);
  prefab->build = std::move(build);
  return engine::MakeAsset(prefab);
}

}  // namespace

void Register(engine::AssetLoader& assets) {
  assets.RegisterGenerator("Pool/Cube", [](std::string_view key) -> engine::AnyAsset {
    const std::string digits(key.substr(std::string_view("Pool/Cube").size()));
    char* end = nullptr;
    // strtol stops at the first character it cannot read, so end must stand on the terminator:
    // "Pool/Cube-12" gives -12, "Pool/Cube12x" is refused. An overflowing number is clamped and
    // then fails the range test.
    const long number = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || number == 0 || number < -60 || number > 60) return {};
    const int n = static_cast<int>(number);
    // n is captured by value because the builder runs after this generator has returned.
    return PrefabAsset(std::string(key), [n](engine::Scene& s, engine::SceneObject* p) { return BuildCube(s, p, n); });
  });
  assets.RegisterGenerator("Pool/SkinFragment", [](std::string_view key) -> engine::AnyAsset {
    // Refuses longer keys that merely begin with this name.
    if (key != "Pool/SkinFragment") return {};
    return PrefabAsset(std::string(key), BuildFragment);
  });
  assets.RegisterGenerator("Effect/", [](std::string_view key) -> engine::AnyAsset {
    const std::string name(key.substr(std::string_view("Effect/").size()));
    EffectView::Kind kind;
    if (name == "FX_StarStunned_02")
      kind = EffectView::Kind::StarBurst;
    else if (name == "FX_Money_Notes_01")
      kind = EffectView::Kind::MoneyNotes;
    else
      return {};
    return PrefabAsset(std::string(key), [kind, name](engine::Scene& s, engine::SceneObject* p) {
      return BuildEffect(s, p, kind, name);
    });
  });
}

}  // namespace PlayAssets
