#include "engine/ui/CanvasTree.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/FindComponent.h"

namespace engine::ui {
namespace {

struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool interactable = true;
  bool clipped = false;
  ScreenRect clip;
  int sortOrder = 0;
  int group = 0;
};

struct Keyed {
  UiElement element;
  int sortOrder;
  int group;
  int sequence;
};

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(SceneObject& object, WalkState state, bool isRoot, int& groups, std::vector<Keyed>& out) {
  if (!object.IsActiveInHierarchy() || object.IsDestroying()) return;
  // One pass sorts the components by kind with cheap exact type checks; only the rest pay
  // for a dynamic_cast to Graphic.
  RectMask* mask = nullptr;
  const auto& components = object.GetComponents();
  for (const auto& comp : components) {
    if (detail::IsExactly(*comp, typeid(RectTransform))) continue;
    if (detail::IsExactly(*comp, typeid(Canvas))) {
      auto* c = static_cast<Canvas*>(comp.get());
      if (!isRoot && c->IsActiveAndEnabled() && c->GetOverrideSorting()) {
        state.sortOrder = c->GetSortOrder();
        state.group = ++groups;
      }
    } else if (detail::IsExactly(*comp, typeid(CanvasGroup))) {
      auto* g = static_cast<CanvasGroup*>(comp.get());
      if (!g->IsActiveAndEnabled()) continue;
      if (g->GetIgnoreParentGroups()) {
        state.alpha = 1.0f;
        state.blocks = state.interactable = true;
      }
      state.alpha *= g->GetAlpha();
      state.blocks = state.blocks && g->GetBlocksRaycasts();
      state.interactable = state.interactable && g->IsInteractable();
    } else if (detail::IsExactly(*comp, typeid(RectMask))) {
      mask = static_cast<RectMask*>(comp.get());
    }
  }
  for (const auto& comp : components) {
    if (detail::IsExactly(*comp, typeid(RectTransform)) || detail::IsExactly(*comp, typeid(Canvas)) ||
        detail::IsExactly(*comp, typeid(CanvasGroup)) || detail::IsExactly(*comp, typeid(RectMask)))
      continue;
    auto* graphic = dynamic_cast<Graphic*>(comp.get());
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    Keyed k;
    k.element = UiElement{graphic, &object, state.alpha, state.blocks, state.interactable, state.clipped, state.clip, state.sortOrder};
    k.sortOrder = state.sortOrder;
    k.group = state.group;
    k.sequence = static_cast<int>(out.size());
    out.push_back(k);
  }
  if (mask && mask->IsActiveAndEnabled())
    if (RectTransform* rect = RectTransform::Find(object)) {
      ScreenRect r = rect->GetScreenRect();
      const float pad = mask->GetPadding();
      r = ScreenRect{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
      state.clip = state.clipped ? Intersect(state.clip, r) : r;
      state.clipped = true;
    }
  const std::vector<SceneObject*>& children = object.GetChildren();
  for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], state, false, groups, out);
}

void Fit(SceneObject& object) {
  if (!object.IsActiveInHierarchy() || object.IsDestroying()) return;
  for (SceneObject* child : object.GetChildren()) Fit(*child);
  if (ContentSizeFitter* f = detail::FindExact<ContentSizeFitter>(object); f && f->IsActiveAndEnabled()) f->Apply();
}

void Arrange(SceneObject& object) {
  if (!object.IsActiveInHierarchy() || object.IsDestroying()) return;
  if (LayoutGroup* g = LayoutGroup::FindGroup(object); g && g->IsActiveAndEnabled()) g->Arrange();
  for (SceneObject* child : object.GetChildren()) Arrange(*child);
}

}  // namespace

void CanvasTree::FindRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  // Root canvases are scene roots: looking only there keeps the 3D world out of the UI pass.
  out.clear();
  for (SceneObject* root : scene.GetRoots()) {
    if (!root->IsActiveInHierarchy() || root->IsDestroying()) continue;
    if (Canvas* c = detail::FindExact<Canvas>(*root); c && c->IsActiveAndEnabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->GetSortOrder() < b->GetSortOrder(); });
}

void CanvasTree::UpdateLayout(const Scene& scene, glm::vec2 screenSize) {
  static thread_local std::vector<Canvas*> roots;
  FindRootCanvases(scene, roots);
  const uint64_t structure = scene.GetStructureVersion();
  for (Canvas* c : roots) {
    if (screenSize.x >= 1.0f && screenSize.y >= 1.0f && c->GetScreenSize() != screenSize)
      c->SetScreenSize(screenSize);
    // Nothing the layout reads has changed: the tree stands as it was laid out.
    const uint64_t before = GetLayoutEpoch();
    if (!c->IsLayoutDirty(before, structure)) continue;
    c->ApplyScreen();
    // Fitters read preferred sizes, not arranged ones, so one round settles; a label that
    // wraps at a width its group gives it settles on the next frame, so a pass that still
    // moved something leaves the canvas dirty for one more.
    Fit(c->GetObject());
    Arrange(c->GetObject());
    if (GetLayoutEpoch() == before && scene.GetStructureVersion() == structure) c->MarkLayoutSettled(before, structure);
    else c->SetLayoutDirty();
  }
}

void CanvasTree::Collect(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  static thread_local std::vector<Canvas*> roots;
  FindRootCanvases(scene, roots);
  static thread_local std::vector<Keyed> keyed;
  keyed.clear();
  int groups = 0;
  for (Canvas* c : roots) {
    WalkState state;
    state.sortOrder = c->GetSortOrder();
    state.group = ++groups;
    Walk(c->GetObject(), state, true, groups, keyed);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    if (a.group != b.group) return a.group < b.group;
    return a.sequence < b.sequence;
  });
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.element);
}

const UiElement* CanvasTree::Raycast(const std::vector<UiElement>& elements, glm::vec2 screen) {
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (!e.blocksRaycasts || !e.graphic->GetRaycastTarget()) continue;
    // The list may be older than a handler that just hid or destroyed something.
    if (!e.graphic->IsActiveAndEnabled() || e.object->IsDestroying()) continue;
    if (e.clipped && !e.clip.Contains(screen)) continue;
    if (e.graphic->HitTest(screen)) return &e;
  }
  return nullptr;
}

}  // namespace engine::ui
