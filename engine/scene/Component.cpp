/*
 * Reaches the scene and transform through m_object, which starts null and must be set first;
 * setting an unchanged enabled flag triggers nothing.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
Scene& Component::GetScene() const { return m_object->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  GetScene().NoteStructureChange();
  m_object->UpdateComponentLiveness(*this);
}

}  // namespace engine
