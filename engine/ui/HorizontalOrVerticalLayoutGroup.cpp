/*
 * Lines children up along one axis, with index 0 for x and 1 for y, so the same code serves rows
 * and columns through main and cross. Arrange works in two passes: it first settles every child's
 * size and the total length, then shares out or aligns the leftover space and places the children
 * one after another. GetPreferredSize adds lengths on the main axis and takes the largest on the
 * cross axis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

glm::vec2 HorizontalOrVerticalLayoutGroup::GetPreferredSize() const {
  GetLayoutChildren(m_children);
  const int main = m_vertical ? 1 : 0, cross = 1 - main;
  const Padding p = GetPadding();
  glm::vec2 size(0.0f);
  for (RectTransform* child : m_children) {
    const glm::vec2 pref = m_control[main] || m_control[cross] ? PreferredSizeOf(child->GetObject()) : child->GetSize();
    const glm::vec2 cur = child->GetSize();
    size[main] += m_control[main] ? pref[main] : cur[main];
    size[cross] = std::max(size[cross], m_control[cross] ? pref[cross] : cur[cross]);
  }
  // The empty check matters because size() is unsigned, and taking 1 from zero would wrap to a
  // huge count.
  if (!m_children.empty()) size[main] += m_spacing * static_cast<float>(m_children.size() - 1);
  size.x += p.left + p.right;
  size.y += p.top + p.bottom;
  return size;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  GetLayoutChildren(m_children);
  if (m_children.empty()) return;
  RectTransform* own = RectTransform::Find(GetObject());
  if (!own) return;
  const int main = m_vertical ? 1 : 0, cross = 1 - main;
  const Padding p = GetPadding();
  const glm::vec2 size = own->GetSize();
  const glm::vec2 avail(size.x - p.left - p.right, size.y - p.top - p.bottom);
  const float alignMain = m_vertical ? AlignRow() : AlignColumn();
  const float alignCross = m_vertical ? AlignColumn() : AlignRow();

  std::vector<glm::vec2>& sizes = m_sizes;
  sizes.clear();
  float total = 0.0f;
  for (RectTransform* child : m_children) {
    const glm::vec2 pref = PreferredSizeOf(child->GetObject());
    glm::vec2 s = child->GetSize();
    if (m_control[main]) s[main] = pref[main];
    // On the cross axis expanding replaces the preferred size with the whole free space, and it
    // has an effect only when the group controls that axis.
    if (m_control[cross]) s[cross] = m_expand[cross] ? avail[cross] : pref[cross];
    total += s[main];
    sizes.push_back(s);
  }
  total += m_spacing * static_cast<float>(m_children.size() - 1);
  // Space is only ever added here, in equal shares: 3 children totalling 240 in 300 grow by 20
  // each. Total then equals the free length, so the alignment offset below becomes zero.
  if (m_control[main] && m_expand[main] && total < avail[main]) {
    const float extra = (avail[main] - total) / static_cast<float>(m_children.size());
    for (glm::vec2& s : sizes) s[main] += extra;
    total = avail[main];
  }
  float pos = total < avail[main] ? (avail[main] - total) * alignMain : 0.0f;
  for (size_t i = 0; i < m_children.size(); ++i) {
    const glm::vec2 s = sizes[i];
    const float crossPos = (avail[cross] - s[cross]) * alignCross;
    glm::vec2 at;
    at[main] = pos;
    at[cross] = crossPos;
    PlaceChild(*m_children[i], p.left + at.x, p.top + at.y, s);
    pos += s[main] + m_spacing;
  }
}

}  // namespace engine::ui
