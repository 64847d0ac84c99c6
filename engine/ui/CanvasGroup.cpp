#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/scene/SceneObject.h"
#include "engine/ui/detail/FindComponent.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

CanvasGroup::Effect CanvasGroup::Evaluate(const SceneObject& object) {
  Effect e;
  for (const SceneObject* o = &object; o; o = o->GetParent()) {
    bool stop = false;
    for (const auto& c : o->GetComponents()) {
      if (!detail::IsExactly(*c, typeid(CanvasGroup))) continue;
      auto* g = static_cast<const CanvasGroup*>(c.get());
      if ( !g->IsEnabled() || g->IsDestroying()) continue;
      e.alpha *= g->m_alpha;
      e.interactable = e.interactable && g->m_interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
      stop = stop || g->m_ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine::ui
