/*
 * Supplies what the concrete layout groups share: collecting the children to arrange, placing one
 * child, and measuring what an object asks for. PreferredSizeOf calls a nested group's
 * GetPreferredSize, so a group that measures its children through it measures the whole subtree.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/detail/FindComponent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

LayoutGroup* LayoutGroup::FindGroup(const SceneObject& object) {
  for (const auto& c : object.GetComponents()) {
    if (detail::IsExactly(*c, typeid(HorizontalLayoutGroup)) || detail::IsExactly(*c, typeid(VerticalLayoutGroup)) ||
        detail::IsExactly(*c, typeid(GridLayoutGroup)))
      return static_cast<LayoutGroup*>(c.get());
  }
  return nullptr;
}

void LayoutGroup::Awake() { RectTransform::Ensure(GetObject()); }

void LayoutGroup::GetLayoutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (SceneObject* child : GetObject().GetChildren()) {
    if (!child->IsActiveSelf() || child->IsDestroying()) continue;
    // A disabled LayoutElement does not take its object out of the layout.
    if (LayoutElement* le = detail::FindExact<LayoutElement>(*child); le && le->IsEnabled() && le->GetIgnoreLayout()) continue;
    if (RectTransform* r = RectTransform::Find(*child)) out.push_back(r);
  }
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, glm::vec2 size) {
  const glm::vec2 pivot = child.GetPivot();
  const glm::vec2 corner(0.0f, 1.0f);
  // Turns a top-left corner measured downwards into a pivot position measured upwards. With x 10,
  // y 20, size (100, 40) and pivot (0.5, 0.5) this gives (60, -40).
  const glm::vec2 pos(x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y));
  // Most frames change nothing; skip the writes (each re-syncs the rect chain).
  if (child.GetAnchorMin() != corner || child.GetAnchorMax() != corner) child.SetAnchors(corner, corner);
  if (child.GetSizeDelta() != size) child.SetSizeDelta(size);
  if (child.GetAnchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

// Both rely on the enum listing three columns per row: MiddleRight is 5, so the column is 5 % 3 =
// 2, giving 1, and the row is 5 / 3 = 1, giving 0.5.
float LayoutGroup::AlignColumn() const { return static_cast<float>(static_cast<int>(m_alignment) % 3) * 0.5f; }
float LayoutGroup::AlignRow() const { return static_cast<float>(static_cast<int>(m_alignment) / 3) * 0.5f; }

glm::vec2 LayoutGroup::PreferredSizeOf(const SceneObject& object) {
  glm::vec2 size(0.0f);
  const RectTransform* rect = RectTransform::Find(object);
  if (rect) size = rect->GetSize();
  const LayoutGroup* group = FindGroup(object);
  // A disabled group is passed over, and the first enabled graphic, if there is one, sets the size
  // instead.
  if (group && group->IsEnabled()) {
    size = group->GetPreferredSize();
  } else {
    for (const auto& c : object.GetComponents())
      if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsEnabled()) {
        size = g->GetPreferredSize(rect ? rect->GetSize().x : 0.0f);
        break;
      }
  }
  if (const LayoutElement* le = detail::FindExact<LayoutElement>(object); le && le->IsEnabled()) {
    const glm::vec2 pref = le->GetPreferredSize(), min = le->GetMinSize();
    for (int i = 0; i < 2; ++i) {
      // The minimum is applied after the preferred size and wins: preferred 50 with minimum 80
      // gives 80.
      if (pref[i] >= 0.0f) size[i] = pref[i];
      if (min[i] >= 0.0f) size[i] = std::max(size[i], min[i]);
    }
  }
  return size;
}

}  // namespace engine::ui
