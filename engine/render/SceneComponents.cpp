/*
 * Links scene objects to the renderer. Camera components build a fresh perspective or orthographic
 * camera from their transform on each query, so no cached copy can go stale. Particle and trail
 * components advance their own state from the scene clock, and DrawScene then gathers meshes,
 * effects and trails and submits them between Begin3D and End3D. It must run inside a renderer
 * frame.
 */
#include "engine/render/SceneComponents.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

PerspectiveCamera Camera::GetPerspective() const {
  PerspectiveCamera c;
  c.position = GetTransform().GetPosition();
  c.rotation = GetTransform().GetRotation();
  c.fovY = fieldOfView;
  c.nearZ = nearClip;
  c.farZ = farClip;
  return c;
}

OrthoCamera Camera::GetOrtho() const {
  OrthoCamera c;
  glm::vec3 p = GetTransform().GetPosition();
  c.position = glm::vec2(p.x, p.y);
  c.halfHeight = orthographicSize;
  return c;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const Viewport& vp) const {
  return orthographic ? GetOrtho().WorldToScreen(world, vp) : GetPerspective().WorldToScreen(world, vp);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const Viewport& vp) const {
  return orthographic ? GetOrtho().ScreenToWorld(screen, vp) : GetPerspective().ScreenToWorld(screen, vp);
}

// Orthographic rays are parallel: each starts under the screen point at the camera's own z and
// runs along its forward axis.
Ray Camera::ScreenPointToRay(const glm::vec2& screen, const Viewport& vp) const {
  if (!orthographic) return GetPerspective().ScreenPointToRay(screen, vp);
  glm::vec3 p = GetOrtho().ScreenToWorld(glm::vec3(screen, GetTransform().GetPosition().z), vp);
  return Ray{p, GetTransform().GetForward()};
}

// The burst is a copy, so adding the object's position leaves the caller's burst unchanged.
void ParticleEffect::Emit(ParticleBurst burst, bool atObject) {
  if (atObject) burst.position += GetTransform().GetPosition();
  m_system.Emit(burst);
}

void ParticleEffect::Update() { m_system.Update(GetScene().GetTime().deltaTime); }

void TrailRenderer::LateUpdate() { trail.AddPoint(GetTransform().GetPosition(), GetScene().GetTime().time); }

void DrawScene(Renderer& renderer, Scene& scene, const Camera& camera, const DirectionalLight& light) {
  // Static per thread to reuse their capacity between frames; the pointers count only for this
  // call, hence the clears.
  static thread_local std::vector<MeshRenderer*> meshes;
  static thread_local std::vector<ParticleEffect*> effects;
  static thread_local std::vector<TrailRenderer*> trails;
  meshes.clear();
  effects.clear();
  trails.clear();
  scene.FindObjectsOfType(meshes);
  scene.FindObjectsOfType(effects);
  scene.FindObjectsOfType(trails);
  renderer.Begin3D(camera.GetPerspective(), light);
  for (MeshRenderer* m : meshes) {
    if (!m->IsEnabled() || !m->mesh) continue;
    renderer.DrawMesh(m->mesh, m->material, m->GetTransform().GetLocalToWorldMatrix());
  }
  for (MeshRenderer* m : meshes) {
    if (!m->IsEnabled() || !m->blobShadow) continue;
    glm::vec3 p = m->GetTransform().GetPosition();
    // A cube thrown up casts a fainter, wider shadow.
    const float height = std::max(0.0f, p.y - m->shadowGroundY);
    // At height 3 the opacity is halved and the radius grows by 1.24; from height 6 up the opacity
    // is zero.
    const float fade = std::max(0.0f, 1.0f - height / 6.0f);
    // The 0.01 lift keeps the disc from z-fighting with the ground.
    renderer.DrawBlobShadow(glm::vec3(p.x, m->shadowGroundY + 0.01f, p.z), m->shadowRadius * (1.0f + height * 0.08f),
                            m->shadowOpacity * fade);
  }
  for (TrailRenderer* t : trails)
    if (t->IsEnabled()) renderer.DrawTrail(t->trail);
  for (ParticleEffect* e : effects)
    if (e->IsEnabled()) renderer.DrawParticles(e->GetSystem());
  renderer.End3D();
}

}  // namespace engine
