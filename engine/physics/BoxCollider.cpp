/*
 * Holds a box's settings and queues each change with the physics world, which rebuilds the proxy
 * from them at the next step or query.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void BoxCollider::OnEnable() {
  PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>();
  if (!world) {
    CM_LOG_WARN("PHYSICS", "BoxCollider on \"%s\": the scene has no PhysicsWorld", GetObject().GetName().c_str());
    return;
  }
  // Sets m_world and m_proxy, unless another live collider has the object's proxy; then both stay
  // null and the setters only store values.
  world->AttachCollider(*this);
}

void BoxCollider::OnDisable() {
  if (m_world) m_world->DetachCollider(*this);
  // DetachCollider clears m_proxy but not m_world.
  m_world = nullptr;
}

void BoxCollider::MarkDirty() {
  if (m_world && m_proxy) m_world->MarkDirty(m_proxy);
}

void BoxCollider::SetSize(const glm::vec3& size) {
  m_size = size;
  MarkDirty();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  m_center = center;
  MarkDirty();
}

void BoxCollider::SetTrigger(bool trigger) {
  if (m_trigger == trigger) return;
  m_trigger = trigger;
  if (m_proxy) {
    // Leaves its current pairs at once; the next step finds the new kind of contact.
    m_proxy->solid = m_proxy->trigger = false;
    // Zero makes Rebuild draw a fresh id, so the old pair's key ends with an Exit.
    m_proxy->contactId = 0;
  }
  MarkDirty();
}

void BoxCollider::SetMaterial(const PhysicsMaterial& material) {
  m_material = material;
  MarkDirty();
}

RigidBody* BoxCollider::GetAttachedRigidBody() const { return m_proxy ? m_proxy->body : nullptr; }

}  // namespace engine
