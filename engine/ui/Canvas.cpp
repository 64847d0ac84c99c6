#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/FindComponent.h"

namespace engine::ui {
namespace {
Canvas* ParentCanvas(const SceneObject& object) {
  for (SceneObject* p = object.GetParent(); p; p = p->GetParent())
    if (Canvas* c = detail::FindExact<Canvas>(*p); c && c->IsEnabled()) return c;
  return nullptr;
}
}  // namespace

void Canvas::Awake() {
  RectTransform::Ensure(GetObject());
  if (IsRootCanvas()) ApplyScreen();
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(GetObject()) == nullptr; }

Canvas* Canvas::GetRootCanvas() {
  Canvas* c = this;
  while (Canvas* p = ParentCanvas(c->GetObject())) c = p;
  return c;
}

int Canvas::GetEffectiveSortOrder() const {
  if (m_overrideSorting) return m_sortOrder;
  Canvas* parent = ParentCanvas(GetObject());
  return parent ? parent->GetEffectiveSortOrder() : m_sortOrder;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  if (pixels.x < 1.0f) pixels.x = 1.0f;
  if (pixels.y < 1.0f) pixels.y = 1.0f;
  m_screenSize = pixels;
  ApplyScreen();
}

void Canvas::ApplyScreen() {
  if (!IsRootCanvas()) return;
  CanvasScaler* scaler = GetObject().GetComponent<CanvasScaler>();
  float scale = scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor(m_screenSize) : 1.0f;
  if (!(scale > 1e-4f)) scale = 1e-4f;
  m_scaleFactor = scale;
  // Called every frame by the layout pass: write only what changed, since a Transform write
  // invalidates the cached world matrices of the whole tree.
  RectTransform& rect = RectTransform::Ensure(GetObject());
  if (rect.GetAnchorMin() != glm::vec2(0.5f) || rect.GetAnchorMax() != glm::vec2(0.5f)) rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  if (rect.GetPivot() != glm::vec2(0.5f)) rect.SetPivot(glm::vec2(0.5f));
  if (rect.GetSizeDelta() != m_screenSize / scale) rect.SetSizeDelta(m_screenSize / scale);
  // Canvas units are +y up; the screen is +y down: the root flips y so that world positions of
  // UI objects are screen pixels.
  Transform& t = GetTransform();
  if (t.GetLocalRotation() != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 wantScale(scale, -scale, 1.0f);
  if (t.GetLocalScale() != wantScale) t.SetLocalScale(wantScale);
  const glm::vec3 wantPos(m_screenSize * 0.5f, 0.0f);
  if (rect.GetAnchoredPosition3D() != wantPos) rect.SetAnchoredPosition3D(wantPos);
}

}  // namespace engine::ui
