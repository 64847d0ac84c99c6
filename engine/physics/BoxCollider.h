#pragma once
// A box shape on its object: the shape of the object's RigidBody, or a static collider when the
// object has none. The transform's scale applies to size and centre. A trigger stops nothing and
// reports overlaps instead; a disabled collider stops and reports nothing. Needs a PhysicsWorld.
// One live BoxCollider per object takes part (a second one is ignored with a warning); a collider
// on a child of a body's object is not part of that body but a static collider of its own.
#include <glm/glm.hpp>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct PhysicsProxy;
}

class BoxCollider : public Component {
 public:
  // Full edge lengths in the object's local units.
  const glm::vec3& GetSize() const { return m_size; }
  void SetSize(const glm::vec3& size);
  // Offset of the box from the object's origin, in local units.
  const glm::vec3& GetCenter() const { return m_center; }
  void SetCenter(const glm::vec3& center);
  bool IsTrigger() const { return m_trigger; }
  void SetTrigger(bool trigger);
  const PhysicsMaterial& GetMaterial() const { return m_material; }
  void SetMaterial(const PhysicsMaterial& material);

  // The body this collider moves with; null for a static collider.
  RigidBody* GetAttachedRigidBody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void MarkDirty();

  glm::vec3 m_size{1.0f};
  glm::vec3 m_center{0.0f};
  bool m_trigger = false;
  PhysicsMaterial m_material;
  PhysicsWorld* m_world = nullptr;
  detail::PhysicsProxy* m_proxy = nullptr;
};

}  // namespace engine
