#pragma once
// Scene components that draw: meshes, the cameras, particle effects and trails. They hold what
// to draw; DrawScene (below) walks the active ones each rendered frame. Simulation (particles,
// trails) runs in their per-frame step on scaled game time, rendered or not.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class MeshRenderer : public Component {
 public:
  std::shared_ptr<MeshData> mesh;
  Material material;
  // A soft contact shadow on the ground (y = shadowGroundY) under the object.
  bool blobShadow = false;
  float shadowRadius = 0.5f;
  float shadowOpacity = 0.45f;
  float shadowGroundY = 0.0f;
};

// A camera on a scene object: the object's position and rotation place it.
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;     // degrees, perspective
  float nearClip = 0.1f, farClip = 200.0f;
  float orthographicSize = 960;  // half height in world units, orthographic
  int depth = 0;                 // cameras draw in increasing depth

  PerspectiveCamera GetPerspective() const;
  OrthoCamera GetOrtho() const;
  // Screen pixel (origin top-left) and, in z, the distance along the camera's forward axis.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const Viewport& vp) const;
  // The world point at a screen pixel and distance z (perspective) or plane z (orthographic).
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const Viewport& vp) const;
  Ray ScreenPointToRay(const glm::vec2& screen, const Viewport& vp) const;
};

// Bursts of particles at the object (or anywhere), stepped on game time.
class ParticleEffect : public Component {
 public:
  explicit ParticleEffect(uint64_t seed = 1) : m_system(seed) {}
  // Emits at the object's position when burst.position is left at the origin offset.
  void Emit(ParticleBurst burst, bool atObject = true);
  ParticleSystem& GetSystem() { return m_system; }
  void Update() override;

 private:
  ParticleSystem m_system;
};

// A ribbon behind the moving object.
class TrailRenderer : public Component {
 public:
  Trail trail;
  void LateUpdate() override;
  void Clear() { trail.Clear(); }
};

// Draws every active MeshRenderer, ParticleEffect and TrailRenderer of the scene with a camera.
void DrawScene(Renderer& renderer, Scene& scene, const Camera& camera, const DirectionalLight& light);

}  // namespace engine
