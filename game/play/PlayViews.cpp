#include "game/play/PlayViews.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Scene.h"

namespace {
// Two steps per rounded edge: the edges are a few pixels wide on screen, and smooth normals carry
// the roundness, so a cube costs 900 indices instead of the 2,900 of four steps.
constexpr int kEdgeSegments = 2;

// Rounded boxes are shared between boxes of one shape.
std::shared_ptr<engine::MeshData> SharedBox(const glm::vec3& size, float radius) {
  static std::map<std::tuple<int, int, int, int>, std::shared_ptr<engine::MeshData>> cache;
  const auto key = std::make_tuple(int(size.x * 1000), int(size.y * 1000), int(size.z * 1000), int(radius * 1000));
  auto& mesh = cache[key];
  if (!mesh) mesh = engine::MakeRoundedBox(size, radius, kEdgeSegments);
  return mesh;
}
}  // namespace

void BoxView::Build() {
  // Cubes of every number are one unit cube scaled when drawn (their rounding grows with them), so
  // the whole board is one mesh and goes out in one instanced draw.
  if (size.x > 0.0f && size.x == size.y && size.x == size.z) {
    meshScale = size.x;
    mesh = SharedBox(glm::vec3(1.0f), radius / size.x);
  } else {
    meshScale = 1.0f;
    mesh = SharedBox(size, radius);
  }
}

void CubeFaces::Apply(engine::SpriteAtlasService& atlases) {
  BoxView* view = GetObject().GetComponent<BoxView>();
  if (!view) return;
  const engine::SpriteHandle face = atlases.Find("Cubes", sprite.empty() ? "Cube" + std::to_string(number) : sprite);
  for (auto& f : view->material.faces) f = face;
  applied = true;
}


void TrailView::LateUpdate() {
  const double now = GetScene().GetTime().time;
  trail.AddPoint(GetTransform().GetPosition(), now);
  trail.Update(now);
}

void EffectView::OnEnable() {
  particles.Clear();
  m_emitTimer = 0.0f;
  // The pool places an effect after switching it on, so the burst waits for the first frame,
  // when the object stands where the merge happened.
  m_burstPending = kind == Kind::StarBurst;
}

void EffectView::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  if (m_burstPending) {
    m_burstPending = false;
    engine::ParticleBurst burst;
    burst.position = GetTransform().GetPosition();
    burst.count = 24;
    burst.coneDegrees = 360.0f;
    burst.speedMin = 2.5f;
    burst.speedMax = 6.0f;
    burst.sizeStart = 0.45f;
    burst.colorStart = engine::Color::Hex(0xFFD54F);
    burst.colorEnd = engine::Color::Hex(0xFFB020).WithAlpha(0.0f);
    burst.additive = false;  // gold must read on the light lane; added light would wash out white
    particles.Emit(burst);
  }
  if (kind == Kind::MoneyNotes) {
    m_emitTimer -= dt;
    if (m_emitTimer <= 0.0f) {
      m_emitTimer = 0.25f;
      engine::ParticleBurst notes;
      notes.count = 3;
      notes.position = GetTransform().GetPosition() + glm::vec3(0.0f, 0.6f, 0.0f);
      notes.coneDegrees = 70.0f;
      notes.speedMin = 1.0f;
      notes.speedMax = 2.0f;
      notes.gravity = glm::vec3(0.0f, 0.6f, 0.0f);
      notes.sizeStart = 0.4f;
      notes.sizeEnd = 0.3f;
      notes.lifeMin = 0.8f;
      notes.lifeMax = 1.2f;
      notes.colorStart = engine::Color::Hex(0x81C784);
      notes.colorEnd = engine::Color::Hex(0x43C04A).WithAlpha(0.0f);
      particles.Emit(notes);
    }
  }
  particles.Update(dt);
}

engine::PerspectiveCamera PlayCamera::Get() const {
  engine::PerspectiveCamera camera;
  camera.position = GetTransform().GetPosition();
  camera.rotation = GetTransform().GetRotation();
  camera.fovY = fovY;
  return camera;
}

void DrawPlayField(engine::Renderer& renderer, engine::Scene& scene, engine::SpriteAtlasService& atlases,
                   const engine::Viewport&) {
  PlayCamera* camera = scene.FindObjectOfType<PlayCamera>();
  if (!camera) return;
  renderer.Begin3D(camera->Get(), engine::DirectionalLight{});
  std::vector<BoxView*> boxes;
  scene.FindObjectsOfType(boxes);
  for (BoxView* box : boxes) {
    if (!box->IsActiveAndEnabled()) continue;
    if (!box->mesh) box->Build();
    if (CubeFaces* faces = box->GetObject().GetComponent<CubeFaces>(); faces && !faces->applied) faces->Apply(atlases);
    const auto& t = box->GetTransform();
    if (box->castShadow) {
      const glm::vec3 p = t.GetPosition();
      const float height = std::max(0.0f, p.y - box->size.y * 0.5f);
      const float opacity = std::max(0.0f, 0.45f - height * 0.12f);
      if (opacity > 0.0f) renderer.DrawBlobShadow({p.x, 0.01f, p.z}, box->size.x * 0.75f, opacity);
    }
    const glm::mat4& world = t.GetLocalToWorldMatrix();
    renderer.DrawMesh(box->mesh, box->material,
                      box->meshScale == 1.0f ? world : world * glm::scale(glm::mat4(1.0f), glm::vec3(box->meshScale)));
  }
  std::vector<TrailView*> trails;
  scene.FindObjectsOfType(trails);
  for (TrailView* trail : trails)
    if (trail->IsActiveAndEnabled()) renderer.DrawTrail(trail->trail);
  std::vector<EffectView*> effects;
  scene.FindObjectsOfType(effects);
  for (EffectView* effect : effects)
    if (effect->IsActiveAndEnabled()) renderer.DrawParticles(effect->particles);
  renderer.End3D();
}
