#pragma once
// What the play field looks like: components that describe how their object is drawn, and the
// pass that draws them all through the renderer. Their state lives on the CPU, so headless runs
// keep them up to date at no GPU cost and a screenshot can be taken at any frame.
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

// A rounded box drawn at its object's transform: the lane, the rails, a cube.
class BoxView : public engine::Component {
 public:
  glm::vec3 size{1.0f};
  float radius = 0.12f;
  engine::Material material;
  bool castShadow = false;  // a soft blob on the lane under it
  std::shared_ptr<engine::MeshData> mesh;
  float meshScale = 1.0f;  // the mesh is drawn scaled by this (a unit cube for cube shapes)

  void Build();  // (re)makes the mesh after size or radius changed
};

// The number picture (or another picture) on every face of a cube, from the "Cubes" atlas.
class CubeFaces : public engine::Component {
 public:
  int number = 1;
  std::string sprite;  // a picture of its own instead of the number's ("Fragment")
  // Paints the picture (on the CPU, from the atlas) onto the box's faces. The play field's draw
  // does it when it first draws the cube, so a headless run never paints a face.
  void Apply(engine::SpriteAtlasService& atlases);
  bool applied = false;
};

// The short streak behind a thrown cube.
class TrailView : public engine::Component {
 public:
  engine::Trail trail;

 protected:
  void LateUpdate() override;
  void OnDisable() override { trail.Clear(); }
};

// A particle effect that plays while its object is active.
class EffectView : public engine::Component {
 public:
  enum class Kind { StarBurst, MoneyNotes };
  Kind kind = Kind::StarBurst;
  engine::ParticleSystem particles{7};

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float m_emitTimer = 0.0f;
  bool m_burstPending = false;
};

// The play camera; its pose follows the object's transform.
class PlayCamera : public engine::Component {
 public:
  float fovY = 50.0f;
  engine::PerspectiveCamera Get() const;
};

// Draws the play field of `scene` (background, boxes with shadows, trails, particles).
void DrawPlayField(engine::Renderer& renderer, engine::Scene& scene, engine::SpriteAtlasService& atlases,
                   const engine::Viewport& viewport);
