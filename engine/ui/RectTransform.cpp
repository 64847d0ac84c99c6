/*
 * Turns anchors, pivot, size delta and anchored position into a local rect and a Transform
 * position. Sizes are worked out on demand by asking the parent rect, while positions are stored
 * in the Transform and brought up to date by Sync. Setters take a snapshot of the shape, sync,
 * change their fields, report a changed shape to the layout and sync again. Since other code may
 * move the Transform directly, each sync first compares it with the position last written.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/detail/FindComponent.h"

namespace engine::ui {
namespace {
// Keeps the x and y parts of the two axes and of the translation in column 3; depth is dropped.
Affine2D ToAffine(const glm::mat4& m) {
  Affine2D a(1.0f);
  a[0] = glm::vec3(m[0].x, m[0].y, 0.0f);
  a[1] = glm::vec3(m[1].x, m[1].y, 0.0f);
  a[2] = glm::vec3(m[3].x, m[3].y, 1.0f);
  return a;
}
}  // namespace

// A new rect may belong to an object already looked up as a parent without one, so each creation
// makes all cached parent lookups stale.
RectTransform::RectTransform() { ++s_generation; }

RectTransform& RectTransform::Ensure(SceneObject& object) {
  if (RectTransform* r = Find(object)) return *r;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const SceneObject& object) { return detail::FindExact<RectTransform>(object); }

RectTransform* RectTransform::GetParentRect() const {
  SceneObject* parent = GetObject().GetParent();
  if (!parent) return nullptr;
  // A failed lookup is cached too, so a parent without a rect is not searched again until another
  // rect is made.
  if (parent != m_parentObject || m_parentGeneration != s_generation || m_parentGeneration == 0) {
    m_parentObject = parent;
    m_parentGeneration = s_generation;
    m_parentRect = Find(*parent);
  }
  return m_parentRect.Get();
}

glm::vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = GetParentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect pr = parent->GetRect();
  // The pivot picks the point between the two anchors: with anchors 0 and 1 and pivot 0.25, it
  // lies a quarter of the way across the parent.
  const glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
  return pr.Min() + pr.Size() * anchor;
}

Rect RectTransform::GetRect() const {
  RectTransform* parent = GetParentRect();
  const glm::vec2 parentSize = parent ? parent->GetSize() : glm::vec2(0.0f);
  // A parent 1000 wide, anchors 0.25 and 0.75 and a delta of 20 give 520; with pivot 0.5 the rect
  // then starts at x -260. Without a parent rect the delta is the size.
  const glm::vec2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
  return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SyncSelf() const {
  Transform& t = GetTransform();
  const glm::vec2 ref = AnchorReference();
  const glm::vec3 lp = t.GetLocalPosition();
  const SceneObject* parent = GetObject().GetParent();
  if (!m_hasWritten || parent != m_writtenParent) {
    // First sync, or moved to another parent: the Transform's local position is the truth
    // (SetParent has just set it, keeping the world position or the local one).
    m_anchored = glm::vec3(lp.x - ref.x, lp.y - ref.y, lp.z);
  } else if (lp != m_written) {
    // Someone moved the Transform itself: keep that as the new anchored position.
    m_anchored = glm::vec3(lp.x - m_writtenReference.x, lp.y - m_writtenReference.y, lp.z);
  }
  // When only the reference moved, the anchored offset stands and the element follows: offset 20
  // with the reference going from 100 to 140 moves it from 120 to 160.
  const glm::vec3 want(ref.x + m_anchored.x, ref.y + m_anchored.y, m_anchored.z);
  if (want != lp) t.SetLocalPosition(want);
  // The next sync detects an outside move by comparing with this value, and measures it from the
  // reference stored with it, not from a newer one.
  m_written = want;
  m_writtenReference = ref;
  m_writtenParent = parent;
  m_hasWritten = true;
}

void RectTransform::Sync() const {
  RectTransform* chain[64];
  int count = 0;
  // Collected from the nearest parent up and then emptied from the end, so the topmost is written
  // first. The climb stops at a parent without a rect, or after 64 ancestors.
  for (RectTransform* r = GetParentRect(); r && count < 64; r = r->GetParentRect()) chain[count++] = r;
  while (count > 0) chain[--count]->SyncSelf();
  SyncSelf();
}

void RectTransform::NoteChange(const Shape& before) const {
  // A move alone lays nothing out again: groups and fitters read sizes, anchors and pivots, and
  // place their children themselves. A tweened window or a flying icon moves every frame.
  if (before.anchorMin != m_anchorMin || before.anchorMax != m_anchorMax || before.pivot != m_pivot ||
      before.sizeDelta != m_sizeDelta)
    MarkLayoutChanged();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  const Shape before = CurrentShape();
  // Must come before the change: an outside move of the Transform is taken in under the old
  // anchors. The other setters rely on the same order.
  Sync();
  m_anchorMin = v;
  NoteChange(before);
  SyncSelf();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  const Shape before = CurrentShape();
  Sync();
  m_anchorMax = v;
  NoteChange(before);
  SyncSelf();
}
// Sets both anchors before the final sync, so no position is written for a half-changed pair.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  const Shape before = CurrentShape();
  Sync();
  m_anchorMin = min;
  m_anchorMax = max;
  NoteChange(before);
  SyncSelf();
}
void RectTransform::SetPivot(glm::vec2 v) {
  const Shape before = CurrentShape();
  Sync();
  // The anchored position stays, so the rect shifts: 100 wide between joined anchors, going from
  // pivot 0.5 to 0 moves it 50 to the right.
  m_pivot = v;
  NoteChange(before);
  SyncSelf();
}
glm::vec2 RectTransform::GetAnchoredPosition() const {
  Sync();
  return glm::vec2(m_anchored);
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  const Shape before = CurrentShape();
  Sync();
  m_anchored.x = v.x;
  m_anchored.y = v.y;
  NoteChange(before);
  SyncSelf();
}
glm::vec3 RectTransform::GetAnchoredPosition3D() const {
  Sync();
  return m_anchored;
}
void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
  const Shape before = CurrentShape();
  Sync();
  m_anchored = v;
  NoteChange(before);
  SyncSelf();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  const Shape before = CurrentShape();
  Sync();
  m_sizeDelta = v;
  NoteChange(before);
  SyncSelf();
}

glm::vec2 RectTransform::GetOffsetMin() const {
  Sync();
  // Anchored at 10 with a delta of 100 and pivot 0.5, the offsets are -40 and 60.
  return glm::vec2(m_anchored) - m_sizeDelta * m_pivot;
}
glm::vec2 RectTransform::GetOffsetMax() const {
  Sync();
  return glm::vec2(m_anchored) + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
  const Shape before = CurrentShape();
  // GetOffsetMin syncs first. The upper-right offset stays put: from -40 and 60, setting -60 makes
  // the delta 120 and the anchored position 0, so the maximum is still 60.
  const glm::vec2 offset = v - GetOffsetMin();
  m_sizeDelta -= offset;
  m_anchored.x += offset.x * (1.0f - m_pivot.x);
  m_anchored.y += offset.y * (1.0f - m_pivot.y);
  NoteChange(before);
  SyncSelf();
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
  const Shape before = CurrentShape();
  const glm::vec2 offset = v - GetOffsetMax();
  // The mirror case: from -40 and 60, setting 80 makes the delta 120 and the anchored position 20,
  // so the minimum stays -40.
  m_sizeDelta += offset;
  m_anchored.x += offset.x * m_pivot.x;
  m_anchored.y += offset.y * m_pivot.y;
  NoteChange(before);
  SyncSelf();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Shape before = CurrentShape();
  Sync();
  const int i = static_cast<int>(axis);
  RectTransform* parent = GetParentRect();
  const float parentSize = parent ? parent->GetSize()[i] : 0.0f;
  // Takes the anchors' share off the wanted size: 300 in a parent 1000 wide with anchors 0 and 1
  // needs a delta of -700.
  m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
  NoteChange(before);
  SyncSelf();
}

void RectTransform::Stretch() {
  const Shape before = CurrentShape();
  Sync();
  m_anchorMin = glm::vec2(0.0f);
  m_anchorMax = glm::vec2(1.0f);
  m_sizeDelta = glm::vec2(0.0f);
  // The pivot and the anchored z are left as they were.
  m_anchored.x = m_anchored.y = 0.0f;
  NoteChange(before);
  SyncSelf();
}

void RectTransform::GetScreenCorners(glm::vec2 out[4]) const {
  Sync();
  const Rect r = GetRect();
  const glm::mat4& m = GetTransform().GetLocalToWorldMatrix();
  const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  // The w of 1 lets the matrix's translation apply.
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

ScreenRect RectTransform::GetScreenRect() const {
  glm::vec2 c[4];
  GetScreenCorners(c);
  // Screen y grows downwards and the object may be rotated or mirrored, so no fixed corner is the
  // smallest; all four are compared.
  glm::vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::GetScreenCenter() const {
  glm::vec2 c[4];
  GetScreenCorners(c);
  // The midpoint of two opposite corners is the rect's centre wherever the pivot is.
  return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
  Sync();
  const Affine2D a = ToAffine(GetTransform().GetLocalToWorldMatrix());
  const float det = glm::determinant(a);
  // A scale of zero leaves nothing to invert. `local` is not touched on this return.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const glm::vec3 p = glm::inverse(a) * glm::vec3(screen, 1.0f);
  local = glm::vec2(p.x, p.y);
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  // Tests in local space, so a rotated rect is hit by its true shape and not by its screen bounds.
  return ScreenToLocal(screen, local) && GetRect().Contains(local);
}

ScreenRect RectTransform::GetDrawRect() const {
  const Rect r = GetRect();
  // Negating y makes the top edge the start: y -20 with height 100 has its top at 80 and becomes
  // -80.
  return ScreenRect{r.x, -(r.y + r.height), r.width, r.height};
}

Affine2D RectTransform::GetDrawTransform() const {
  Sync();
  Affine2D flip(1.0f);
  flip[1][1] = -1.0f;
  // The flip is applied first and undoes the negated y of GetDrawRect, so the two must be used
  // together.
  return ToAffine(GetTransform().GetLocalToWorldMatrix()) * flip;
}

}  // namespace engine::ui
